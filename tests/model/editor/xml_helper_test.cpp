// The stored XML form of programs: its exact text, what a read tolerates, and
// what it refuses.
#include "model/editor/xml_helper.h"

#include <gmock/gmock.h>

namespace {

using Codec = XmlHelper<std::vector<KEvent>>;

// Wrats the body in the declaration and root element exactly as the writer lays them out, with the
// closing tag at the start of a line. The body must bring its own indentation and final newline
// when the result is compared with Serialize; for texts that are only read, the layout does not
// matter.
std::string Stored(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<ArrayOfKEvent xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" +
           body + "</ArrayOfKEvent>\n";
}

// Builds an enabled block. Leaving the children out gives a block without a childBlocks element,
// while {{}} gives a list that is present but empty and is written as <childBlocks />. The two are
// different values and must both survive a round trip.
BlockData Block(std::string id, BlockKind kind, std::string type, ParamMap params,
                std::optional<std::vector<BlockData>> children = std::nullopt) {
    return BlockData{std::move(id),      kind, std::move(type), false, std::move(params),
                     std::move(children)};
}

// A program as the workspace hands it out: the event head, a loop holding a
// wait, an empty loop, and a hand-over whose actor goes somewhere.
std::vector<KEvent> TwoPrograms() {
    BlockData wait = Block("w", BlockKind::COMMON, "wait", {{"WAIT_TIME", "One"}}, {{}});
    BlockData walk = Block("g", BlockKind::COMMON, "goTo", {{"TARGET", "(1.0, 0.0, -2.5)"}}, {{}});
    std::vector<BlockData> first{
        Block("e", BlockKind::EVENT, "onEnterScene", {}),
        Block("l", BlockKind::SURROUNDING, "loop", {{"NUM", "3"}}, {{wait}}),
        Block("m", BlockKind::SURROUNDING, "loop", {{"NUM", "Infinity"}}, {{}}),
        Block("t", BlockKind::THEN, "then", {{"target", "actor-b"}}, {{walk}}),
    };
    return {KEvent(KEventType::onEnterScene, std::string("p1"), first, 12.5f),
            KEvent(std::nullopt, std::string("p2"), {{Block("e2", BlockKind::EVENT, "", {})}}, 0)};
}

// The expected body for TwoPrograms(). It fixes the element order, with childBlocks ahead of
// customSerialized, and the two-space indent. An empty childBlocks or customSerialized is still
// written, as a self-closed element, and an event type that is not set becomes a nil mark instead
// of being left out. The raw string starts right after the parenthesis, so the first line keeps
// its two spaces, and it ends with a newline so that the closing root tag added by Stored() starts
// its own line.
const char* const kTwoProgramsBody = R"(  <KEvent>
    <id>p1</id>
    <type>onEnterScene</type>
    <blocksData>
      <BlockData>
        <id>e</id>
        <kind>EVENT</kind>
        <type>onEnterScene</type>
        <disabled>false</disabled>
        <customSerialized />
      </BlockData>
      <BlockData>
        <id>l</id>
        <kind>SURROUNDING</kind>
        <type>loop</type>
        <disabled>false</disabled>
        <childBlocks>
          <BlockData>
            <id>w</id>
            <kind>COMMON</kind>
            <type>wait</type>
            <disabled>false</disabled>
            <childBlocks />
            <customSerialized>
              <SerializeableKeyValueOfStringString>
                <key>WAIT_TIME</key>
                <value>One</value>
              </SerializeableKeyValueOfStringString>
            </customSerialized>
          </BlockData>
        </childBlocks>
        <customSerialized>
          <SerializeableKeyValueOfStringString>
            <key>NUM</key>
            <value>3</value>
          </SerializeableKeyValueOfStringString>
        </customSerialized>
      </BlockData>
      <BlockData>
        <id>m</id>
        <kind>SURROUNDING</kind>
        <type>loop</type>
        <disabled>false</disabled>
        <childBlocks />
        <customSerialized>
          <SerializeableKeyValueOfStringString>
            <key>NUM</key>
            <value>Infinity</value>
          </SerializeableKeyValueOfStringString>
        </customSerialized>
      </BlockData>
      <BlockData>
        <id>t</id>
        <kind>THEN</kind>
        <type>then</type>
        <disabled>false</disabled>
        <childBlocks>
          <BlockData>
            <id>g</id>
            <kind>COMMON</kind>
            <type>goTo</type>
            <disabled>false</disabled>
            <childBlocks />
            <customSerialized>
              <SerializeableKeyValueOfStringString>
                <key>TARGET</key>
                <value>(1.0, 0.0, -2.5)</value>
              </SerializeableKeyValueOfStringString>
            </customSerialized>
          </BlockData>
        </childBlocks>
        <customSerialized>
          <SerializeableKeyValueOfStringString>
            <key>target</key>
            <value>actor-b</value>
          </SerializeableKeyValueOfStringString>
        </customSerialized>
      </BlockData>
    </blocksData>
    <scrollPosition>12.5</scrollPosition>
  </KEvent>
  <KEvent>
    <id>p2</id>
    <type xsi:nil="true" />
    <blocksData>
      <BlockData>
        <id>e2</id>
        <kind>EVENT</kind>
        <disabled>false</disabled>
        <customSerialized />
      </BlockData>
    </blocksData>
    <scrollPosition>0</scrollPosition>
  </KEvent>
)";

TEST(ProgramXmlTest, WritesTheStoredFormExactly) {
    EXPECT_EQ(Codec::Serialize(TwoPrograms()), Stored(kTwoProgramsBody));
    // Spelled out in full because an empty list closes the root element in place, a form that
    // Stored() with its separate closing tag cannot give.
    EXPECT_EQ(Codec::Serialize({}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ArrayOfKEvent xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" />\n");
}

TEST(ProgramXmlTest, ReadsBackWhatItWroteAndWritesItAgainByteForByte) {
    const std::vector<KEvent> programs = TwoPrograms();
    const std::string text = Codec::Serialize(programs);
    const std::vector<KEvent> read = Codec::DeSerializer(text);
    EXPECT_EQ(read, programs);
    // Comparing the bytes as well finds differences that comparing the values could overlook, such
    // as a changed number form.
    EXPECT_EQ(Codec::Serialize(read), text);
    EXPECT_TRUE(Codec::DeSerializer(Codec::Serialize({})).empty());
}

TEST(ProgramXmlTest, TextsThatNeedEscapingAndOddFloatsSurvive) {
    // Each text is one that XML handling easily changes: markup characters need escaping, a value
    // of spaces alone is lost if whitespace is trimmed, and a bare carriage return is turned into
    // a line feed by an XML parser unless it is written as a character reference.
    BlockData block = Block("a&b", BlockKind::COMMON, "emoji",
                            {{"EMOJI_TYPE", "<smile> & \"wink\""},
                             {"SPACE", "  "},
                             {"LINES", "one\r\ntwo\n"},
                             {"", "empty key"}},
                            {{}});
    // The values cover a fraction without an exact binary form, the largest finite float, the
    // smallest positive one and infinity. Negative zero compares equal to zero, so a lost sign
    // would pass the comparison of the programs and show only in the comparison of the texts.
    for (float scroll : {0.1f, -0.0f, 3.4028235e38f, 1e-45f, -7.25f, INFINITY}) {
        SCOPED_TRACE(scroll);
        const std::vector<KEvent> programs{
            KEvent(KEventType::onFace, std::string("p"), {{block}}, scroll)};
        const std::string text = Codec::Serialize(programs);
        const std::vector<KEvent> read = Codec::DeSerializer(text);
        EXPECT_EQ(read, programs);
        EXPECT_EQ(Codec::Serialize(read), text);
    }
    // The float has to be written in its own shortest form. Widened to double first, 0.1f would
    // come out as 0.10000000149011612, which reads back equal and so would pass the loop above.
    EXPECT_THAT(Codec::Serialize({KEvent(std::nullopt, std::string("p"), {}, 0.1f)}),
                ::testing::HasSubstr("<scrollPosition>0.1</scrollPosition>"));
}

struct ToleratedCase {
    const char* name;
    std::string text;
    std::vector<KEvent> expected;
    // gtest finds this friend by argument lookup and prints the case name; without it, it would
    // dump the bytes of the struct.
    friend void PrintTo(const ToleratedCase& c, std::ostream* out) { *out << c.name; }
};

// Takes the type and the blocks as optionals, so a case can expect a member that is not set. A
// nullopt for blocks stands for a missing or nil blocksData, {{}} for an element that is there but
// empty.
KEvent Program(std::optional<KEventType> type, std::string id,
               std::optional<std::vector<BlockData>> blocks, float scroll = 0) {
    KEvent event;
    event.id = std::move(id);
    event.type = type;
    event.blocksData = std::move(blocks);
    event.scrollPosition = scroll;
    return event;
}

class ToleratedTextTest : public ::testing::TestWithParam<ToleratedCase> {};

TEST_P(ToleratedTextTest, ReadsAsExpected) {
    const ToleratedCase& tolerated = GetParam();
    const std::vector<KEvent> read = Codec::DeSerializer(tolerated.text);
    EXPECT_EQ(read, tolerated.expected);
    // A tolerated text need not match the stored form, so the values are compared here and not the
    // bytes: what was read must come back the same after it is written in the stored form.
    EXPECT_EQ(Codec::DeSerializer(Codec::Serialize(read)), read);
}

// Each case pairs a text the writer would not give with the programs it must read as. Some results
// worth knowing: " 1.5 " is read without its spaces, "+2E1" as 20 and INF as infinity; a disabled
// value of 1 means true; a nil mark may be 1 or true; a CDATA section and a following entity join
// into one text, "a<b&c". A bare <BlockData/> becomes an enabled COMMON block without childBlocks,
// and a bare <KEvent/> has neither type nor blocksData. The names must be letters, digits or
// underscores, because gtest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    ProgramXml, ToleratedTextTest,
    ::testing::Values(
        ToleratedCase{"NoDeclarationNoNamespacesNoIndent",
                      "<ArrayOfKEvent><KEvent><id>p</id><type>onActorClicked</type>"
                      "<blocksData/><scrollPosition>2</scrollPosition></KEvent></ArrayOfKEvent>",
                      {Program(KEventType::onActorClicked, "p", {{}}, 2)}},
        ToleratedCase{
            "MembersInAnyOrderAndUnknownOnesSkipped",
            Stored("<KEvent><scrollPosition> 1.5 </scrollPosition><color>red</color>"
                   "<blocksData><BlockData><customSerialized><SerializeableKeyValueOfStringString>"
                   "<value>2</value><key>NUM</key></SerializeableKeyValueOfStringString>"
                   "</customSerialized><type>loop</type><kind>SURROUNDING</kind><id>b</id>"
                   "<note><deep/></note></BlockData></blocksData><id>p</id></KEvent>"),
            {Program(std::nullopt, "p",
                     {{Block("b", BlockKind::SURROUNDING, "loop", {{"NUM", "2"}})}}, 1.5f)}},
        ToleratedCase{"MissingMembersReadAsNotSet",
                      Stored("<KEvent><blocksData><BlockData/></blocksData></KEvent><KEvent/>"),
                      {Program(std::nullopt, "", {{Block("", BlockKind::COMMON, "", {})}}),
                       Program(std::nullopt, "", std::nullopt)}},
        ToleratedCase{"CdataAndEntitiesAndNilMarks",
                      Stored("<KEvent><id><![CDATA[a<b]]>&amp;c</id><type xsi:nil='1'/>"
                             "<blocksData xsi:nil=\"true\"/><scrollPosition>INF</scrollPosition>"
                             "</KEvent>"),
                      {Program(std::nullopt, "a<b&c", std::nullopt, INFINITY)}},
        ToleratedCase{
            "SchemaBooleansAndSignedFloats",
            Stored("<KEvent><scrollPosition>+2E1</scrollPosition><blocksData>"
                   "<BlockData><disabled>1</disabled></BlockData></blocksData></KEvent>"),
            {Program(std::nullopt, "",
                     {{BlockData{"", BlockKind::COMMON, "", true, {}, std::nullopt}}}, 20)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string text;
    const char* message;  // a part of the error's text
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

// Gives a chain of depth blocks, each the only child of the one around it; the innermost has an
// empty childBlocks. The closing tags are the same at each level, so both strings can grow at
// their end. A depth of 2 gives two opening groups followed by two closing ones.
std::string Nested(int depth) {
    std::string open, close;
    for (int level = 0; level < depth; ++level) {
        open += "<BlockData><kind>SURROUNDING</kind><childBlocks>";
        close += "</childBlocks></BlockData>";
    }
    return Stored("<KEvent><blocksData>" + open + close + "</blocksData></KEvent>");
}

// Puts key and value in unescaped, so callers must pass texts without markup characters.
std::string Pair(const char* key, const char* value) {
    return std::string("<SerializeableKeyValueOfStringString><key>") + key + "</key><value>" +
           value + "</value></SerializeableKeyValueOfStringString>";
}

// With one event holding one block, errors about the block name the place "KEvent 1, block 1":
// both counts start at 1.
std::string WithBlock(const std::string& inner) {
    return Stored("<KEvent><blocksData><BlockData>" + inner + "</BlockData></blocksData></KEvent>");
}

class RefusedTextTest : public ::testing::TestWithParam<RefusedCase> {};

// ADD_FAILURE records the failure and goes on, so a text that reads without an error is reported.
// Only XmlReadError is caught; another exception type fails the test.
TEST_P(RefusedTextTest, FailsWithAClearError) {
    try {
        Codec::DeSerializer(GetParam().text);
        ADD_FAILURE() << "the text was read";
    } catch (const XmlReadError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message));
    }
}

// The messages are matched as parts, so the wording around them can change. The limits are tried
// just past their edge: Nested() gets one level more than kMaxBlockDepth, and the id alone fills
// kMaxTextBytes, so the tags around it push the text over. The depth message has 64 written out
// and must follow if the constant changes. Kind names are case-sensitive, and a decimal comma as
// in "1,5" is refused, not read as 1 or 15.
INSTANTIATE_TEST_SUITE_P(
    ProgramXml, RefusedTextTest,
    ::testing::Values(
        RefusedCase{"Empty", "", "malformed XML"},
        RefusedCase{"Unclosed", Stored("<KEvent><id>p</KEvent>"), "malformed XML at byte"},
        RefusedCase{"WrongRoot", "<ArrayOfActor/>", "root element is <ArrayOfActor>"},
        RefusedCase{"UnknownKind", WithBlock("<kind>LOOP</kind>"),
                    "KEvent 1, block 1: unknown kind \"LOOP\""},
        RefusedCase{"KindNamesAreExact", WithBlock("<kind>common</kind>"), "unknown kind"},
        RefusedCase{"UnknownEventType", Stored("<KEvent><type>onShake</type></KEvent>"),
                    "KEvent 1: unknown event type \"onShake\""},
        RefusedCase{"RepeatedKey",
                    WithBlock("<customSerialized>" + Pair("NUM", "1") + Pair("NUM", "2") +
                              "</customSerialized>"),
                    "the parameter key \"NUM\" is repeated"},
        RefusedCase{"PairWithoutKey",
                    WithBlock("<customSerialized><SerializeableKeyValueOfStringString><value>1"
                              "</value></SerializeableKeyValueOfStringString></customSerialized>"),
                    "a parameter has no key"},
        RefusedCase{"RepeatedMember", WithBlock("<kind>THEN</kind><kind>COMMON</kind>"),
                    "<kind> appears twice"},
        RefusedCase{"NotAFloat", Stored("<KEvent><scrollPosition>1,5</scrollPosition></KEvent>"),
                    "\"1,5\" is not a float"},
        RefusedCase{"NotABool", WithBlock("<disabled>yes</disabled>"),
                    "\"yes\" is neither true nor false"},
        RefusedCase{"NestedTooDeep", Nested(Codec::kMaxBlockDepth + 1), "nested deeper than 64"},
        RefusedCase{
            "HugeText",
            Stored("<KEvent><id>" + std::string(Codec::kMaxTextBytes, 'x') + "</id></KEvent>"),
            "exceed the limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the NestedTooDeep case: together they pin the limit to the exact level, so
// that a change by one in either direction fails a test.
TEST(ProgramXmlTest, NestingUpToTheLimitIsRead) {
    std::vector<KEvent> read = Codec::DeSerializer(Nested(Codec::kMaxBlockDepth));
    int depth = 0;
    // Follows the first child down and counts the blocks. Nested() gives each block a childBlocks
    // element, so the optional is expected to be set at each step, and the empty list of the
    // innermost block ends the walk.
    for (const BlockData* block = &(*read.at(0).blocksData)[0]; block;
         block = block->childBlocks->empty() ? nullptr : &block->childBlocks->front())
        ++depth;
    EXPECT_EQ(depth, Codec::kMaxBlockDepth);
}

}  // namespace
