// The program writer writes its text straight into a string. Its layout must be
// what an indenting XML document writer gives for the same element tree, since
// stored projects hold that text: seeded random programs, with texts that need
// escaping (markup, control characters, a NUL, bytes above 127) and every
// optional member present or absent, are written both ways and compared.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <random>
#include <sstream>

#include "model/editor/xml_helper.h"

namespace {

using Codec = XmlHelper<std::vector<KEvent>>;

// ---- the reference: the element tree built as a document, then saved ----

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    // The size is passed along so that a NUL inside the text is kept and does not end it.
    parent.append_child(name).text().set(text.data(), text.size());
}

// Appends in the order in which the writer must put its elements out, so reordering a line here
// changes the expected text. An empty id or type leaves its element out, while kind, disabled and
// customSerialized are there for each block. The node is a handle into the document, so appending
// to the copy passed in changes the document itself.
void AddBlock(pugi::xml_node parent, const BlockData& block) {
    pugi::xml_node node = parent.append_child("BlockData");
    if (!block.id.empty()) AddText(node, "id", block.id);
    AddText(node, "kind", BlockKindName(block.kind));
    if (!block.type.empty()) AddText(node, "type", block.type);
    AddText(node, "disabled", block.disabled ? "true" : "false");
    // Tests whether the list is present, not whether it has entries: an empty list still needs its
    // childBlocks element.
    if (block.childBlocks) {
        pugi::xml_node children = node.append_child("childBlocks");
        for (const BlockData& child : *block.childBlocks) AddBlock(children, child);
    }
    pugi::xml_node pairs = node.append_child("customSerialized");
    for (const auto& [key, value] : block.blockParams) {
        pugi::xml_node entry = pairs.append_child("SerializeableKeyValueOfStringString");
        AddText(entry, "key", key);
        AddText(entry, "value", value);
    }
}

std::string DocumentText(const std::vector<KEvent>& events) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child("ArrayOfKEvent");
    root.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    root.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    for (const KEvent& event : events) {
        pugi::xml_node node = root.append_child("KEvent");
        if (!event.id.empty()) AddText(node, "id", event.id);
        if (event.type) {
            AddText(node, "type", KEventTypeName(*event.type));
        } else {
            // An event without a type still gets the element, marked nil and without text.
            node.append_child("type").append_attribute("xsi:nil").set_value("true");
        }
        if (event.blocksData) {
            pugi::xml_node blocks = node.append_child("blocksData");
            for (const BlockData& block : *event.blocksData) AddBlock(blocks, block);
        }
        // The float's text is the writer's own business; the layout around it is compared.
        const std::string written = Codec::Serialize({event});
        // The opening tag is 16 characters long, so from points at the first digit or sign.
        // Searching for the first match is enough because only this one event was written and a
        // "<" inside its texts is escaped, so no id or parameter can look like the tag.
        const auto from = written.find("<scrollPosition>") + 16;
        AddText(node, "scrollPosition",
                written.substr(from, written.find("</scrollPosition>") - from));
    }
    std::ostringstream out;
    // The indent string and the flag give two spaces per level. As the document already holds a
    // declaration node, pugixml does not add one of its own.
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// ---- random programs ----

class RandomPrograms {
  public:
    // The generator is the only state, and each draw moves it on. The programs therefore depend on
    // the seed and on the order of the calls, and a draw added anywhere changes all that follow
    // it.
    explicit RandomPrograms(unsigned seed) : random_(seed) {}

    std::vector<KEvent> Next() {
        std::vector<KEvent> events(Below(4));
        for (KEvent& event : events) {
            event.id = Text();
            if (Below(4) != 0) event.type = static_cast<KEventType>(Below(4));
            if (Below(5) != 0) event.blocksData = Blocks(0);
            // Steps of an eighth from -125 to 125, which a float holds exactly: a draw of 0 gives
            // -125, 1001 gives 0.125 and 2000 gives 125.
            event.scrollPosition = float(Below(2001)) / 8.0f - 125.0f;
        }
        return events;
    }

  private:
    unsigned Below(unsigned n) { return unsigned(random_() % n); }

    // Mostly plain, sometimes empty, often with one of the characters that need care.
    std::string Text() {
        // The NUL needs the counted constructor, since a literal would end at it and give an empty
        // string. The two bytes of the accented letter stay together in one entry, so the texts
        // remain valid UTF-8.
        static const std::string kOdd[] = {"&",
                                           "<",
                                           ">",
                                           "\"",
                                           "'",
                                           "\t",
                                           "\n",
                                           "\r",
                                           "\x01",
                                           "\x1f",
                                           std::string(1, '\0'),
                                           "\x7f",
                                           "\xc3\xa9",
                                           "]]>",
                                           "&amp;"};
        std::string text;
        // Up to five parts, each with a one in three chance of an odd piece and otherwise a run of
        // 0 to 11 equal letters. A text can thus be empty even when parts is not zero.
        const unsigned parts = Below(6);
        for (unsigned part = 0; part < parts; ++part) {
            if (Below(3) == 0) {
                text += kOdd[Below(std::size(kOdd))];
            } else {
                text.append(Below(12), char('a' + Below(26)));
            }
        }
        return text;
    }

    // Gives 0 to 4 blocks at the top and 0 to 2 below it, which keeps the trees small.
    std::vector<BlockData> Blocks(int depth) {
        std::vector<BlockData> blocks(Below(depth == 0 ? 5 : 3));
        for (BlockData& block : blocks) {
            block.id = Text();
            block.kind = static_cast<BlockKind>(Below(4));
            block.type = Text();
            block.disabled = Below(2) == 0;
            // C++ leaves open which of the two Text() calls runs first, so another compiler may
            // give other programs for the same seed.
            for (unsigned key = Below(3); key > 0; --key) block.blockParams.Set(Text(), Text());
            // Blocks at depth 3 get no children, so a tree has at most four levels. A list that is
            // set can still be empty, which covers the self-closed childBlocks.
            if (depth < 3 && Below(2) == 0) block.childBlocks = Blocks(depth + 1);
        }
        return blocks;
    }

    std::mt19937 random_;
};

// The assertion ends the test at the first difference. The round in its message is enough to find
// the programs again, as the seed is fixed.
TEST(ProgramXmlWriterTest, LaysTextOutAsAnIndentingDocumentWriterDoes) {
    RandomPrograms programs(20261229);
    for (int round = 0; round < 400; ++round) {
        const std::vector<KEvent> events = programs.Next();
        ASSERT_EQ(Codec::Serialize(events), DocumentText(events)) << "round " << round;
    }
}

}  // namespace
