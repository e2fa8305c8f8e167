/*
 * Tests saved preferences, the choice of the data folder and whole-file writes against temporary
 * folders. PlayerPrefs and Paths are reached through static calls, so the chosen folder and the
 * loaded values belong to the whole process and not to one test object. Values are set in memory
 * and reach prefs.json with Save; after a change of folder the next lookup answers from that
 * folder's file. Failures are checked through the log that the harness collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/files/player_prefs.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/scoped_env.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using engine::Paths;
using engine::PlayerPrefs;

class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() { Paths::SetDataDir(dir.path()); }

    // Makes the store read the file again, as a new run of the app would.
    void Restart() {
        // The lookup gives the store an access while the other folder is set; its answer does not
        // matter. Back in dir, the next lookup has to load prefs.json, so whatever was not saved
        // is gone.
        fixtures::TempDir other;
        Paths::SetDataDir(other.path());
        PlayerPrefs::HasKey("x");
        Paths::SetDataDir(dir.path());
    }

    fixtures::TempDir dir;
    engine::test::Harness h;
};

TEST_F(PrefsTest, ValuesSurviveARestartOnlyWhenSaved) {
    PlayerPrefs::SetInt("AgreeWithProtocol", 1);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::SetString("PrivacyProtocolURL", "https://example.test/p?a=1&b=\"2\"");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after Save, so it exists in memory alone and the restart must lose it.
    PlayerPrefs::SetInt("Unsaved", 5);

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("AgreeWithProtocol"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("PrivacyProtocolURL"), "https://example.test/p?a=1&b=\"2\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
}

TEST_F(PrefsTest, ReadsAsAnotherTypeOrMissingGiveTheDefault) {
    PlayerPrefs::SetInt("n", 3);
    PlayerPrefs::SetFloat("f", 2.0f);  // a whole number stays a float
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    // Stored numbers are not converted: the integer 3 is no float, and 2.0 below must come back
    // from the file as a float, or GetInt would find a 2.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Saving the emptied store and reading it again shows that the deletion reaches the file and
    // not just memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PrefsTest, EachDataFolderHasItsOwnPreferences) {
    PlayerPrefs::SetInt("k", 1);
    // Saved before the switch, because coming back to this folder reads the value from its file.
    ASSERT_TRUE(PlayerPrefs::Save());
    fixtures::TempDir other;
    Paths::SetDataDir(other.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    Paths::SetDataDir(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndLogged) {
    // An object cut short, well-formed JSON that is not an object, and bytes that are not UTF-8
    // all take the same way out.
    for (const char* content : {"{\"a\": 1,", "[1, 2]", "\xff\xfe"}) {
        SCOPED_TRACE(content);
        dir.Write("prefs.json", content);
        // Frees the plain name again. With the last round's file still there, this one would be
        // kept as prefs.json.bad-2 and the check below would read the old content.
        std::filesystem::remove(dir.path() / "prefs.json.bad");
        h.ClearLog();
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "prefs.json"));
        EXPECT_EQ(engine::ReadTextFile(dir.path() / "prefs.json.bad"), content);
        PlayerPrefs::SetInt("a", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    }
}

TEST_F(PrefsTest, AFileNestedTooDeepIsSetAsideAndSavesGoOn) {
    // It loaded, and then every save overflowed the stack writing it back.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The brackets balance, so only the depth of 100000 arrays can get this file refused.
    dir.Write("prefs.json", deep);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "nested deeper than"));
    EXPECT_EQ(engine::ReadTextFile(dir.path() / "prefs.json.bad"), deep);
    PlayerPrefs::SetInt("b", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, EveryDamagedFileIsKeptAndItsBytesAreEscapedInTheLog) {
    const std::vector<std::string> damaged = {"\x89PNG\r\n\x1a\n\x01", "{\"x\":", "[\x7f]"};
    for (const std::string& content : damaged) {
        // Nothing removes the files set aside earlier, so the second and third must take the next
        // free numbers instead of replacing the first.
        dir.Write("prefs.json", content);
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));  // read, found damaged, set aside
    }
    EXPECT_EQ(engine::ReadTextFile(dir.path() / "prefs.json.bad"), damaged[0]);
    EXPECT_EQ(engine::ReadTextFile(dir.path() / "prefs.json.bad-2"), damaged[1]);
    EXPECT_EQ(engine::ReadTextFile(dir.path() / "prefs.json.bad-3"), damaged[2]);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "kept as prefs.json.bad-3"));
    for (const auto& line : h.log()) {
        SCOPED_TRACE(line.text);
        // Printable ASCII runs from 0x20 to 0x7e. The samples hold bytes on both sides of it: 0x01
        // and line ends below, 0x7f and 0x89 above.
        for (unsigned char c : line.text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    }
}

TEST_F(PrefsTest, TextThatIsNotUtf8StillSaves) {
    // The byte 0xff never occurs in UTF-8. One such value must not keep the other keys from being
    // saved; what the text reads back as is left open.
    PlayerPrefs::SetString("name", "bad\xff");
    PlayerPrefs::SetInt("other", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
}

TEST(DataDir, FollowsTheSettingThenTheEnvironment) {
    engine::test::Harness h;
    // An empty path takes back a folder set by an earlier test, so that the environment decides.
    Paths::SetDataDir({});
    fixtures::TempDir dir;
    auto fromEnv = dir.path() / "env" / "nested";
    fixtures::ScopedEnv env;  // what the test changes goes back when it ends
    env.Set("STORYSTAGE_DATA_DIR", fromEnv.string());
    EXPECT_EQ(Paths::DataDir(), fromEnv);
    EXPECT_TRUE(std::filesystem::is_directory(fromEnv));  // created on first use
    // The variable is still set here, which shows that the setting wins over it.
    Paths::SetDataDir(dir.path() / "flag");
    EXPECT_EQ(Paths::DataDir(), dir.path() / "flag");
    Paths::SetDataDir({});
    env.Clear("STORYSTAGE_DATA_DIR");
    env.Set("XDG_DATA_HOME", dir.path().string());
    // XDG_DATA_HOME is shared by many programs, so a subfolder is added to it, while
    // STORYSTAGE_DATA_DIR is used as it stands.
    EXPECT_EQ(Paths::DataDir(), dir.path() / "storystage");
}

TEST(DataFolderTest, AFolderThatCannotBeMadeIsReportedOnceByTheStartUpCheck) {
    fixtures::TempDir dir;
    engine::test::Harness h;
    // A plain file in the place of a parent folder stops the creation whatever rights the test
    // runs with.
    const auto blocker = dir.Write("file", "x");
    Paths::SetDataDir(blocker / "data");
    Paths::DataDir();  // quietly: the start-up check is the one report
    EXPECT_TRUE(h.log().empty());
    auto problem = engine::FolderCannotKeepFiles(Paths::DataDir());
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("cannot be created"), std::string::npos) << *problem;

    Paths::SetDataDir(dir.path() / "fine");
    EXPECT_EQ(engine::FolderCannotKeepFiles(Paths::DataDir()), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "fine"));  // the check leaves nothing
    Paths::SetDataDir({});
}

TEST(WriteFileAtomically, ReplacesWholeAndLeavesNoTemporaryFiles) {
    fixtures::TempDir dir;
    auto file = dir.path() / "sub" / "data.json";
    // Longer than the second text on purpose: 21 characters against 6, so writing over the start
    // without cutting the rest would leave 15 old ones. The folder "sub" has to be made by the
    // write itself.
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("first version, longer")));
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("second")));
    EXPECT_EQ(engine::ReadTextFile(file), "second");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(engine::ReadFile(dir.path() / "missing"));
}

TEST(WriteFileAtomically, FailsWithALogLineWhenTheFolderCannotBeWritten) {
    fixtures::TempDir dir;
    engine::test::Harness h;
    auto blocker = dir.Write("file", "x");
    EXPECT_FALSE(engine::WriteFileAtomically(blocker / "inside.txt", std::string_view("y")));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "inside.txt"));
    EXPECT_EQ(engine::ReadTextFile(blocker), "x");
}

}  // namespace
