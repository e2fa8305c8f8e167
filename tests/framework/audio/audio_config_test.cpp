/*
 * Checks how AudioConfig turns comma-separated text into a table of sounds, and that the built-in
 * table matches the clips that can be loaded. The first tests pass small texts to the constructor
 * and look at the entries through Find by id and through GetAudio and GetAudioPath by name, with
 * errors read back from the harness's log. The last one uses the default constructor, requires
 * certain ids and names, and then loads the clip of every entry.
 */
#include "framework/audio/audio_config.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/files/resources.h"
#include "engine/testing/harness.h"

using engine::LogLevel;

namespace {

class AudioConfigTest : public ::testing::Test {
  protected:
    engine::test::Harness h;
};

TEST_F(AudioConfigTest, ReadsEntriesAfterTheHeader) {
    // The text mixes both kinds of line ending, spaces before the header, fields beyond the fifth
    // and a last line of blanks; none of these may add or lose an entry. The path is the folder
    // with the name directly after it, so the folder has to end in a slash.
    AudioConfig config(
        "  id,type,name,bundle,folder\r\n"
        "1001,BGM,bgm_lobby,sounds,Audio/BGM/\r\n"
        "4001,EFFECT,click,sounds,Audio/Effect/,extra,fields\r\n"
        "7001,EFFECT,click,other,Elsewhere/\n  ");
    ASSERT_EQ(config.audioDic.size(), 3u);
    const AudioConfig::Audio* lobby = config.Find(1001);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->type, AudioConfig::AudioType::BGM);
    EXPECT_EQ(lobby->name, "bgm_lobby");
    EXPECT_EQ(lobby->bundle, "sounds");
    EXPECT_EQ(lobby->path, "Audio/BGM/bgm_lobby");
    EXPECT_EQ(config.Find(4001)->type, AudioConfig::AudioType::EFFECT);
    EXPECT_EQ(config.Find(1234), nullptr);

    // By name: the first entry in table order.
    EXPECT_EQ(config.GetAudioPath("click"), "Audio/Effect/click");
    EXPECT_EQ(config.GetAudio("click")->id, 4001);
    EXPECT_EQ(config.GetAudioPath("nothing"), std::nullopt);
    EXPECT_EQ(config.GetAudio("nothing"), std::nullopt);
}

TEST_F(AudioConfigTest, MalformedLinesAndRepeatedIdsAreLoggedAndSkipped) {
    AudioConfig config(
        "id,type,name,bundle,folder\n"
        "12x,EFFECT,a,b,F/\n"
        "2,bgm,a,b,F/\n"
        "3,EFFECT,a,b\n"
        ",EFFECT,a,b,F/\n"
        "\n"
        "5,EFFECT,good,b,F/\n"
        "5,BGM,again,b,F/\n");
    ASSERT_EQ(config.audioDic.size(), 1u);
    EXPECT_EQ(config.Find(5)->name, "good");
    for (int line : {2, 3, 4, 5})
        EXPECT_TRUE(
            h.LogContains(LogLevel::Error, "line " + std::to_string(line) + " is malformed"))
            << line;
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "line 8 repeats id 5"));
}

TEST_F(AudioConfigTest, EmptyTextGivesAnEmptyTable) {
    for (const char* text : {"", "id,type,name,bundle,folder", "   \r\n  "}) {
        // The braces are needed: with parentheses this would declare a function called config that
        // takes a string.
        AudioConfig config{std::string(text)};
        EXPECT_TRUE(config.audioDic.empty()) << text;
        EXPECT_EQ(config.GetAudioPath(""), std::nullopt);
    }
}

// The built-in table holds every sound the app plays, each with its clip.
TEST_F(AudioConfigTest, BuiltInTableHasEveryClipTheAppPlays) {
    AudioConfig config;
    std::set<int> ids;
    // The ids have gaps, so only the unbroken runs are filled by a loop. The table may hold more
    // than these; the set is a minimum.
    for (int id = 1001; id <= 1012; ++id) ids.insert(id);
    for (int id : {3002, 3003, 3004, 3005, 3008, 3009, 3013}) ids.insert(id);
    for (int id : {4001, 4002, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011}) ids.insert(id);
    for (int id = 5001; id <= 5013; ++id) ids.insert(id);
    for (int id : {6002, 6003, 6008, 6009, 6011}) ids.insert(id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_NE(config.Find(id), nullptr);
        // The music ids end at 1012 and the next id in the set is 3002, so one comparison
        // separates the two types.
        EXPECT_EQ(config.Find(id)->type,
                  id <= 1012 ? AudioConfig::AudioType::BGM : AudioConfig::AudioType::EFFECT);
    }
    // Every emotion that sounds, by its lower-case name.
    for (const char* name :
         {"happy", "cry", "love", "angry", "vertigo", "stunned", "talk", "sing", "sad", "fear",
          "sleepy", "envy", "walk", "idle_sit", "reflection", "shy", "doubt", "laugh", "proud"})
        EXPECT_TRUE(config.GetAudioPath(name)) << name;

    // Goes over the table itself and not over the list above, so an entry added later is checked
    // against its clip too.
    for (auto& [id, audio] : config.audioDic) {
        SCOPED_TRACE(audio.path);
        auto clip = engine::Resources::Load<engine::AudioClip>(audio.path);
        ASSERT_NE(clip, nullptr);
        // Path and name come from the same row, so this shows that the loaded clip carries the
        // name the table gives it.
        EXPECT_EQ(clip->name, audio.name);
        EXPECT_EQ(clip->frequency, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->length(), 0.0);
        EXPECT_LT(clip->length(), 16.0);
    }
    EXPECT_FALSE(h.LogContains(LogLevel::Error, ""));
}

}  // namespace
