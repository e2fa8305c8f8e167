/*
 * Checks the helper over the engine's player preferences: its setters save at once, booleans are
 * stored as integers, and a write replaces a value of another type. The Reload step makes the
 * store read its data again, so a test sees what was saved and not what was still in memory.
 */
#include "framework/helpers/player_prefs_tool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/paths.h"
#include "engine/files/player_prefs.h"
#include "engine/testing/harness.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsToolTest : public ::testing::Test {
  protected:
    // What a fresh start of the app would read.
    void Reload() {
        engine::Paths::SetDataDir(h.dataDir() / "elsewhere");
        // The answer is ignored. The lookup makes the store turn to the other directory and let go
        // of the values it holds, so the next read after switching back comes from the saved data.
        PlayerPrefs::HasKey("x");
        engine::Paths::SetDataDir(h.dataDir());
    }
    engine::test::Harness h;
};

TEST_F(PlayerPrefsToolTest, EveryWriteIsSavedAtOnce) {
    PlayerPrefsTool::SetBool("AgreeWithProtocol", true);
    PlayerPrefsTool::SetInt("Setting_MusicActive", 1);
    PlayerPrefsTool::SetFloat("volume", 0.5f);
    PlayerPrefsTool::SetString("PrivacyProtocolVersion", "v2");
    Reload();
    EXPECT_TRUE(PlayerPrefsTool::GetBool("AgreeWithProtocol"));
    EXPECT_EQ(PlayerPrefsTool::GetInt("Setting_MusicActive", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefsTool::GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(PlayerPrefsTool::GetString("PrivacyProtocolVersion", ""), "v2");
}

TEST_F(PlayerPrefsToolTest, BooleansAreTheIntegersOneAndZero) {
    PlayerPrefsTool::SetBool("flag", false);
    EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
    // The default of 7 differs from both stored numbers, so neither result can come from the
    // default.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 0);
    PlayerPrefsTool::SetBool("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 1);
    PlayerPrefs::SetInt("two", 2);  // only 1 reads true
    EXPECT_FALSE(PlayerPrefsTool::GetBool("two"));
    EXPECT_FALSE(PlayerPrefsTool::GetBool("absent"));
    EXPECT_TRUE(PlayerPrefsTool::GetBool("absent", true));
    EXPECT_TRUE(PlayerPrefsTool::GetBool("flag", false));  // the stored value wins
}

TEST_F(PlayerPrefsToolTest, AWriteReplacesAValueOfAnotherType) {
    PlayerPrefsTool::SetString("key", "text");
    PlayerPrefsTool::SetInt("key", 5);
    EXPECT_EQ(PlayerPrefsTool::GetInt("key", 0), 5);
    // The earlier text is gone and the integer is not converted, so the default comes back.
    EXPECT_EQ(PlayerPrefsTool::GetString("key", "none"), "none");
    EXPECT_EQ(PlayerPrefsTool::GetInt("absent", 42), 42);
}

}  // namespace
