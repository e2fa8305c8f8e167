// The guide file's rules: values in their text form, booleans in any letter
// case, scenes in file order, and every fault a GuideFileError that names
// its place.
#include "lessons/runners/guide_file.h"

#include <gtest/gtest.h>

namespace {

using lessons::GuideEntry;
using lessons::GuideFileError;
using nlohmann::json;

// Feeds small JSON values and whole file texts to the guide file's readers and compares what they
// return or throw. The tests go from the inside out: single values, then one entry, then a
// complete file, and last the lesson's folder name. The place string handed to a reader is what
// its error quotes, so the messages checked for whole files rest on the same rule as those for one
// entry. The tests share no state and can run in any order.
struct TextCase {
    const char* name;
    json value;
    std::string text;
};

TEST(GuideFileTest, ValuesAreReadInTheirTextForm) {
    const std::vector<TextCase> cases = {
        {"a string as it stands", "goTo", "goTo"},
        {"an integer", 3, "3"},
        {"a numeric string", "3", "3"},
        {"a boolean", true, "True"},
        {"a false boolean", false, "False"},
        {"a fraction", 2.5, "2.5"},
        {"a whole float", 2.0, "2"},
    };
    // Numbers lose a needless fraction, so 2.0 reads as "2" just like an integer, while 2.5 keeps
    // it. Booleans come out capitalised, as "True" and "False".
    for (const TextCase& c : cases) EXPECT_EQ(lessons::TextForm(c.value, "x"), c.text) << c.name;
    // A list or a null has no text form and throws; neither becomes an empty string.
    EXPECT_THROW(lessons::TextForm(json::array(), "x"), GuideFileError);
    EXPECT_THROW(lessons::TextForm(nullptr, "x"), GuideFileError);
}

TEST(GuideFileTest, BooleansAreTrueOrFalseInAnyCase) {
    // Spaces, tabs and line ends around the word are ignored: " tRuE " reads as true.
    for (const char* yes : {"true", "True", "TRUE", " tRuE "})
        EXPECT_TRUE(lessons::ParseBool(yes, "x"));
    for (const char* no : {"false", "False", "FALSE", "\tfalse\n"})
        EXPECT_FALSE(lessons::ParseBool(no, "x"));
    // Whitespace inside the word is not ignored, and 1 and 0 do not count as booleans.
    for (const char* bad : {"", "yes", "1", "0", "truee", "t rue"})
        EXPECT_THROW(lessons::ParseBool(bad, "x"), GuideFileError) << bad;
}

TEST(GuideFileTest, AnEntryReadsItsKeysAndNamesTheMissingOne) {
    GuideEntry entry(json{{"GuideType", 3},
                          {"SingleDebug", true},
                          {"SectionDebug", "FALSE"},
                          {"TargetBlocks", json::array({"emoji", 4})}},
                     "Subject[0].Guides[1]");
    EXPECT_EQ(entry.Kind(), "3");
    EXPECT_TRUE(entry.Bool("SingleDebug"));
    EXPECT_FALSE(entry.Bool("SectionDebug"));
    // Each element is put in its text form, so the number 4 arrives as "4".
    EXPECT_EQ(entry.Texts("TargetBlocks"), (std::vector<std::string>{"emoji", "4"}));
    try {
        entry.Text("TargetBlock");
        FAIL() << "a missing key reads";
    } catch (const GuideFileError& error) {
        EXPECT_STREQ(error.what(), "Subject[0].Guides[1] has no \"TargetBlock\"");
    }
    // A single value is not taken as a list of one.
    EXPECT_THROW(entry.Texts("SingleDebug"), GuideFileError);
    // Thrown by the constructor, before any key is asked for.
    EXPECT_THROW(GuideEntry(json::array(), "Subject[0].Guides[0]"), GuideFileError);
}

TEST(GuideFileTest, ScenesAndStepsKeepTheFilesOrder) {
    auto scenes = lessons::ParseGuideFile(R"({"Subject": [
        {"KSceneId": "a", "Guides": [{"GuideType": "1"}, {"GuideType": 2}]},
        {"KSceneId": "b", "Guides": [{"GuideType": "3"}, {"GuideType": "4"}]},
        {"KSceneId": "c", "Guides": []}]})");
    // An ASSERT, because scenes[2] is indexed below.
    ASSERT_EQ(scenes.size(), 3u);
    std::vector<std::string> order;
    // Joining scene id and step kind checks both orders in one comparison: scene "a" with steps 1
    // and 2 gives "a1", "a2". Scene "c" has no steps and adds nothing.
    for (const auto& scene : scenes)
        for (const auto& step : scene.guides) order.push_back(scene.sceneId + step.Kind());
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b3", "b4"}));
    EXPECT_TRUE(scenes[2].guides.empty());  // an empty list is read; the runner skips it
}

struct BrokenCase {
    const char* text;
    const char* message;  // a part of the error's message
};

TEST(GuideFileTest, ABrokenFileIsAGuideFileErrorNamingItsPlace) {
    const std::vector<BrokenCase> cases = {
        {"", "not JSON"},
        {"{\"Subject\": [", "not JSON"},
        {"[]", "is not an object"},
        {"{}", "has no \"Subject\""},
        {"{\"Subject\": {}}", "Subject is not a list"},
        {"{\"Subject\": [{\"Guides\": []}]}", "Subject[0] has no \"KSceneId\""},
        {"{\"Subject\": [{\"KSceneId\": \"a\"}]}", "Subject[0] has no \"Guides\""},
        {"{\"Subject\": [{\"KSceneId\": \"a\", \"Guides\": 3}]}",
         "Subject[0].Guides is not a list"},
        {"{\"Subject\": [{\"KSceneId\": \"a\", \"Guides\": [7]}]}", "Subject[0].Guides[0] is not"},
        {"{\"Subject\": [{\"KSceneId\": [], \"Guides\": []}]}", "Subject[0].KSceneId is not"},
        {"{\"Subject\": [{\"KSceneId\": \"a\", \"Guides\": []}, {\"KSceneId\": \"a\", "
         "\"Guides\": []}]}",
         "Subject[1].KSceneId \"a\" is given twice"},
    };
    for (const BrokenCase& c : cases) {
        try {
            lessons::ParseGuideFile(c.text);
            // Reached only when the text was accepted. Unlike FAIL it does not return, so the
            // remaining cases still run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const GuideFileError& error) {
            // Only a part has to match, so the wording around the place may change without
            // breaking the test.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " gave: " << error.what();
        }
    }
}

TEST(GuideFileTest, ALessonIdThatIsNoFolderNameIsRefusedBeforeTheDiskIsRead) {
    // Joined to a parent folder, "a/b" would name a nested folder, ".." the level above and "" the
    // parent itself.
    for (const char* id : {"../escape", "a/b", "", ".."})
        EXPECT_THROW(lessons::LessonFolder(id), GuideFileError) << id;
}

}  // namespace
