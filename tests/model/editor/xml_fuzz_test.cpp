// Damaged program texts: seeded random edits of a stored program either read
// (and then write and read again to the same bytes) or fail with XmlReadError.
// Nothing else may escape, and nothing may crash.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "model/editor/xml_helper.h"

namespace {

using Codec = XmlHelper<std::vector<KEvent>>;

// Each damaged text starts from this one, so it holds what the reader treats specially: blocks
// nested under childBlocks, parameters, a fraction in the scroll position and, in the second
// program, an event type that is not set.
std::string Seed() {
    BlockData wait{"w", BlockKind::COMMON, "wait", false, {{"WAIT_TIME", "Two"}}, {{}}};
    BlockData loop{"l", BlockKind::SURROUNDING, "loop", false, {{"NUM", "3"}}, {{wait}}};
    BlockData then{"t", BlockKind::THEN, "then", false, {{"target", "b"}}, {{wait}}};
    BlockData head{"e", BlockKind::EVENT, "onEnterScene", false, {}, std::nullopt};
    return Codec::Serialize(
        {KEvent(KEventType::onEnterScene, std::string("p"), {{head, loop, then}}, 1.5f),
         KEvent(std::nullopt, std::string("q"), {}, 0)});
}

// Pieces that make edits land on the structure rather than only on text.
const char* const kPieces[] = {"<",
                               ">",
                               "</",
                               "/>",
                               "&",
                               "&amp;",
                               "&#0;",
                               "<![CDATA[",
                               "]]>",
                               "<!--",
                               "-->",
                               "<BlockData>",
                               "</BlockData>",
                               "<childBlocks>",
                               "<kind>",
                               "THEN",
                               "xsi:nil=\"true\"",
                               "\"",
                               "\r",
                               "<KEvent>",
                               "</KEvent>",
                               "<key>NUM</key>",
                               "<!DOCTYPE a>"};

// Takes the text by value, so the caller's seed stays whole. Each of the 1 to 4 edits works on the
// result of the one before, and the loop stops once the text is empty, since the modulo by its
// size would then divide by zero.
std::string Mutate(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int edit = 0; edit < edits && !text.empty(); ++edit) {
        const std::size_t at = random() % text.size();
        switch (random() % 5) {
            case 0:  // flip a byte
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:  // cut a stretch
                // Removes 0 to 39 bytes; erase stops at the end of the text, so a count that
                // reaches past it is fine.
                text.erase(at, random() % 40);
                break;
            case 2:  // insert a piece of markup
                text.insert(at, kPieces[random() % std::size(kPieces)]);
                break;
            case 3: {  // repeat a stretch elsewhere
                // Copied out first because the insert changes the text. Nothing was removed in
                // this case, so the size is still above zero for the second position.
                const std::string stretch = text.substr(at, random() % 120);
                text.insert(random() % text.size(), stretch);
                break;
            }
            default:  // end early
                text.resize(at);
        }
    }
    return text;
}

TEST(ProgramXmlFuzzTest, DamagedTextsReadCleanlyOrFailCleanly) {
    const std::string seed = Seed();
    std::mt19937 random(20261229);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int tried = 0, read = 0;
    // The seed fixes the order of the texts, but with the clock as a second bound the number tried
    // differs between runs.
    while (tried < 200000 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = Mutate(seed, random);
        ++tried;
        std::vector<KEvent> programs;
        // An exception of another type is not caught here, so it leaves the test body and gtest
        // reports a failure.
        try {
            programs = Codec::DeSerializer(text);
        } catch (const XmlReadError&) {
            continue;
        }
        ++read;
        // The first write is the yardstick, not the damaged text, because a tolerated text may
        // differ from the stored form. It is read back outside the try block, so a written text
        // that cannot be read fails the test too.
        const std::string written = Codec::Serialize(programs);
        const std::string again = Codec::Serialize(Codec::DeSerializer(written));
        ASSERT_EQ(again, written) << "after reading:\n" << text;
    }
    EXPECT_GT(tried, 100);
    EXPECT_GT(read, 0) << "no damaged text was readable, so the round trip went untested";
    RecordProperty("tried", tried);
}

}  // namespace
