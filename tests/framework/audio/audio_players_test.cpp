/*
 * Checks the effect, music and concurrent-sound players against a small audio table, in an engine
 * that the tests advance by hand. The fixture installs the table and loads a scene; a test then
 * gets a player from instance(), calls it, steps the clock with RunFor or Frames, and reads the
 * player's fields, the mixer's voices and the log. A player takes in its stored switch and the
 * table when it is made, so tests that preset either do it before the first instance() call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/files/player_prefs.h"
#include "engine/files/resources.h"
#include "engine/testing/harness.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/audio/audio_startup.h"
#include "framework/audio/bgm_controller.h"
#include "framework/audio/sound_controller.h"
#include "framework/core/global_config.h"
#include "tests/fixtures/temp_dir.h"

using engine::AudioSource;
using engine::LogLevel;

namespace {

// Ids 1099 and 4099 have a row but no clip, which is a different failure from ids with no row at
// all, such as 12345 and 5555. Folder and name are joined to give the resource path, so 4001 loads
// Audio/Effect/click. Sounds can also be played by the name column, as with "happy".
const char* kTable =
    "id,type,name,bundle,folder\n"
    "1001,BGM,bgm_lobby,sounds,Audio/BGM/\n"
    "1002,BGM,bgm_editing,sounds,Audio/BGM/\n"
    "1003,BGM,bgm_cheerful,sounds,Audio/BGM/\n"
    "1099,BGM,bgm_missing,sounds,Audio/BGM/\n"
    "4001,EFFECT,click,sounds,Audio/Effect/\n"
    "4002,EFFECT,back,sounds,Audio/Effect/\n"
    "4006,EFFECT,delete,sounds,Audio/Effect/\n"
    "4010,EFFECT,record_start,sounds,Audio/Effect/\n"
    "4099,EFFECT,missing,sounds,Audio/Effect/\n"
    "7001,EFFECT,happy,sounds,Audio/Emoji/\n";

double Length(const std::string& path) {
    return engine::Resources::Load<engine::AudioClip>(path)->length();
}

// Members are destroyed in reverse order, so the engine in h goes while dir still exists. The
// constructor body sets the data directory and the table before a test can make a player.
class AudioPlayersTest : public ::testing::Test {
  protected:
    AudioPlayersTest() {
        engine::Paths::SetDataDir(dir.path());
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(std::string(kTable));
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("Lobby");
    }

    // Stores 1, which means off, under the key the player reads when it is made. The name must
    // match the class, as in Setting_BGMControllerActive.
    static void SwitchOff(const char* player) {
        engine::PlayerPrefs::SetInt(std::string("Setting_") + player + "Active", 1);
    }

    // Sources of concurrent sounds: every source on the holder but the single-source players'.
    static int SoundSources() {
        // Counts the sources on the holder without filtering. The tests that use it make only the
        // SoundController, so the figure is that of its sounds; with no holder it is 0.
        auto* holder = engine::GameObject::Find("DontDestroy");
        return holder ? int(holder->GetComponents<AudioSource>().size()) : 0;
    }

    fixtures::TempDir dir;
    engine::test::Harness h;
};

// ---- effects ----

TEST_F(AudioPlayersTest, EffectPlaysOnOneSourceAndANewOneCutsIt) {
    auto* effects = AudioEffectController::instance();
    EXPECT_EQ(effects->gameObject()->name, "DontDestroy");
    EXPECT_EQ(AudioEffectController::instance(), effects);
    EXPECT_FALSE(effects->IsPlaying(4001));  // nothing played yet

    effects->Play(4001, 1.0f);
    EXPECT_TRUE(effects->IsPlaying(4001));
    EXPECT_FALSE(effects->IsPlaying(4002));
    effects->Play(4002, 1.5f);
    EXPECT_FALSE(effects->IsPlaying(4001));
    EXPECT_TRUE(effects->IsPlaying(4002));
    EXPECT_FLOAT_EQ(effects->audioSource->pitch(), 1.5f);
    EXPECT_EQ(engine::Mixer::Get().Voices().size(), 1u);

    // Pitch 1.5 also plays the clip faster: a 0.6 s clip would be over after 0.4 s. The extra 0.05
    // s leaves room for frame rounding.
    h.RunFor(Length("Audio/Effect/back") / 1.5 + 0.05);
    EXPECT_FALSE(effects->IsPlaying(4002));
    EXPECT_FALSE(effects->IsPlaying(12345));

    effects->Play(4001);
    effects->Stop();
    EXPECT_FALSE(effects->IsPlaying(4001));
}

TEST_F(AudioPlayersTest, EffectOfUnknownIdOrMissingClip) {
    auto* effects = AudioEffectController::instance();
    effects->Play(12345);
    EXPECT_FALSE(effects->audioSource->clip());
    EXPECT_TRUE(h.log().empty());

    effects->Play(4099);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "音效文件不存在:Audio/Effect/missing"));
    EXPECT_FALSE(effects->audioSource->isPlaying());
}

// ---- on/off switches ----

TEST_F(AudioPlayersTest, SwitchedOffPlayersPlayNothing) {
    SwitchOff("AudioEffectController");
    SwitchOff("BGMController");
    SwitchOff("SoundController");
    auto* effects = AudioEffectController::instance();
    auto* music = BGMController::instance();
    auto* sounds = SoundController::instance();
    EXPECT_FALSE(effects->activeAudio);
    EXPECT_FALSE(music->activeAudio);
    EXPECT_FALSE(sounds->activeAudio);

    effects->Play(4001);
    music->Play(1001);
    bool called = false;
    EXPECT_EQ(sounds->Play("happy"), std::nullopt);
    EXPECT_EQ(sounds->Play(4006, [&] { called = true; }), std::nullopt);
    EXPECT_TRUE(engine::Mixer::Get().Voices().empty());
    EXPECT_EQ(music->currentBgmId, 0);

    // Ready clips and recorded voices play whatever the switch.
    auto clip = engine::Resources::Load<engine::AudioClip>("Audio/Effect/click");
    sounds->Play(clip);
    sounds->PlayRecord("voice-1", clip, nullptr);
    // Both sounds have an entry in the dictionary, but only the one started through PlayRecord
    // counts as a record, hence 2 and 1.
    EXPECT_EQ(sounds->playingAudioDic.size(), 2u);
    EXPECT_EQ(sounds->GetRecordCount(), 1);
    h.RunFor(1.0);
    EXPECT_FALSE(called);
}

TEST_F(AudioPlayersTest, SwitchIsStoredAsZeroForOnAndOneForOff) {
    const std::string key = "Setting_BGMControllerActive";
    engine::PlayerPrefs::SetInt(key, 7);  // any value but 0 is off
    auto* music = BGMController::instance();
    EXPECT_FALSE(music->activeAudio);

    music->SetActive(true);
    EXPECT_TRUE(music->activeAudio);
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0);
    music->Play(1001);
    EXPECT_TRUE(music->audioSource->isPlaying());

    music->SetActive(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 1);
    EXPECT_FALSE(music->audioSource->isPlaying());
    // Written to disk at once.
    auto file = engine::ReadTextFile(dir.path() / "prefs.json");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(key), std::string::npos);

    // A player made later (a new run) reads it.
    engine::DestroyImmediate(music->gameObject());
    EXPECT_FALSE(BGMController::instance()->activeAudio);
}

TEST_F(AudioPlayersTest, SettingTheSameSwitchWritesNothing) {
    auto* effects = AudioEffectController::instance();
    effects->SetActive(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Setting_AudioEffectControllerActive"));
}

// ---- music ----

TEST_F(AudioPlayersTest, MusicLoopsAtAtMostItsMaximumVolume) {
    auto* music = BGMController::instance();
    EXPECT_FLOAT_EQ(music->maxVolume, 0.4f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_TRUE(music->audioSource->loop());
    EXPECT_FALSE(music->audioSource->isPlaying());

    music->Play(1001);
    EXPECT_EQ(music->currentBgmId, 1001);
    // Running 0.5 s past the clip's end shows the loop: without it the source would have stopped.
    h.RunFor(Length("Audio/BGM/bgm_lobby") + 0.5);
    EXPECT_TRUE(music->audioSource->isPlaying());

    music->SetVolume(0.9f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.4f);
}

TEST_F(AudioPlayersTest, PlayingTheCurrentTrackAgainLetsItGoOn) {
    auto* music = BGMController::instance();
    music->Play(1002);
    h.RunFor(1.0);
    music->Play(1002);
    EXPECT_NEAR(music->audioSource->time(), 1.0, 0.05);
    music->Play(1002, 0.0f);  // an explicit position always plays
    EXPECT_NEAR(music->audioSource->time(), 0.0, 1e-9);
}

// The saved position counts only time spent in the editing track. It is 2.0 when the lobby track
// takes over, is still 2.0 after 1 s of that, and reaches 3.0 after another second of editing.
TEST_F(AudioPlayersTest, EditingTrackResumesWhereItWasLeft) {
    auto* music = BGMController::instance();
    music->EnterEditing();
    EXPECT_EQ(music->currentBgmId, 1002);
    h.RunFor(2.0);
    music->Play(1001);  // leaving the editing track saves its position
    EXPECT_NEAR(music->editingBgmProgress, 2.0, 0.05);
    h.RunFor(1.0);
    music->EnterEditing();
    EXPECT_EQ(music->audioSource->clip()->name, "bgm_editing");
    EXPECT_NEAR(music->audioSource->time(), 2.0, 0.05);

    // Pause saves it too, and holds the music.
    h.RunFor(1.0);
    music->Pause();
    EXPECT_NEAR(music->editingBgmProgress, 3.0, 0.05);
    h.RunFor(1.0);
    EXPECT_FALSE(music->audioSource->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_NEAR(music->audioSource->time(), 3.0, 0.05);

    // A run plays its own track, and editing starts again from the beginning afterwards.
    music->EnterRunning();
    EXPECT_EQ(music->currentBgmId, 1003);
    // Leaving the editing track saves its position, about 3.0 here, so the reset must win over
    // that save. The comparison is exact because the value is set to zero, not computed.
    EXPECT_EQ(music->editingBgmProgress, 0.0f);
    music->EnterEditing();
    EXPECT_NEAR(music->audioSource->time(), 0.0, 1e-9);
}

// Play leaves a track that is already current alone, so the reset cannot depend on a switch of
// tracks. The 4.0 is written by hand because no editing track has played here.
TEST_F(AudioPlayersTest, EnteringARunAlreadyRunningStillForgetsTheEditingPosition) {
    auto* music = BGMController::instance();
    music->EnterRunning();
    h.RunFor(1.0);
    music->editingBgmProgress = 4.0f;
    music->EnterRunning();
    EXPECT_EQ(music->editingBgmProgress, 0.0f);
    EXPECT_NEAR(music->audioSource->time(), 1.0, 0.05);  // the running track went on
}

TEST_F(AudioPlayersTest, MissingOrUnknownMusic) {
    auto* music = BGMController::instance();
    music->Play(1001);
    music->Play(5555);
    EXPECT_EQ(music->currentBgmId, 1001);

    music->Play(1099);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "背景音乐不存在:Audio/BGM/bgm_missing"));
    // The id is taken over although its clip is absent, so from here currentBgmId says 1099 while
    // the source still plays the lobby clip.
    EXPECT_EQ(music->currentBgmId, 1099);
    EXPECT_EQ(music->audioSource->clip()->name, "bgm_lobby");  // sounds on
    EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST_F(AudioPlayersTest, StopSilencesAndForgetsTheTrack) {
    auto* music = BGMController::instance();
    music->Stop();  // nothing to stop yet
    music->Play(1001);
    h.RunFor(1.0);
    music->Stop();
    EXPECT_EQ(music->currentBgmId, 0);
    EXPECT_FALSE(music->audioSource->isPlaying());
    // Stop has set the current id to 0, so this call is not taken for a repeat of the same track
    // and starts from the beginning.
    music->Play(1001);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_NEAR(music->audioSource->time(), 0.0, 1e-9);
}

// ---- music fades ----

TEST_F(AudioPlayersTest, FadeRaisesTheVolumeToTheMaximumInOneSecond) {
    auto* music = BGMController::instance();
    music->Play(1001);
    music->SetVolume(AudioBase::RECORD_VOLUME);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.1f);

    music->SetVolumeToMax(true);
    h.RunFor(0.5);
    const float halfway = music->volume;
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.4f);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), halfway);

    music->SetVolumeToMax(true);  // does not start over from here
    // 0.5 s plus 0.6 s is past the one-second fade. Had the second call begun a new one, it would
    // have 0.4 s left and the volume would still be below 0.4.
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.4f);
}

TEST_F(AudioPlayersTest, SettingTheVolumeKillsTheFade) {
    auto* music = BGMController::instance();
    music->SetVolume(0.0f);
    music->SetVolumeToMax(true);
    h.RunFor(0.3);
    music->SetVolume(0.1f);
    // The fade had 0.7 s to go, so if it were still alive this second would carry the volume from
    // 0.1 up to 0.4.
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    EXPECT_FALSE(music->tweener);

    music->SetVolumeToMax(true);
    h.RunFor(0.3);
    music->SetVolumeToMax(false);  // jumps, and the fade is gone
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FALSE(music->tweener);
    music->SetVolume(0.2f);
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
}

// ---- concurrent sounds ----

TEST_F(AudioPlayersTest, SoundCallsBackWhenItHasPlayedToItsEnd) {
    auto* sounds = SoundController::instance();
    EXPECT_FALSE(sounds->audioSource);
    int called = 0;
    auto id = sounds->Play(4006, [&] { ++called; });
    ASSERT_TRUE(id);
    auto second = sounds->Play("happy");
    ASSERT_TRUE(second);
    EXPECT_NE(*id, *second);
    EXPECT_EQ(SoundSources(), 2);
    EXPECT_EQ(sounds->GetRecordCount(), 0);

    const double length = Length("Audio/Effect/delete");
    // The two steps bracket the end of the clip, from 0.05 s before it to 0.05 s after it, so the
    // callback may be neither early nor late by more than that.
    h.RunFor(length - 0.05);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(sounds->playingAudioDic.count(*id));
    h.RunFor(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(sounds->playingAudioDic.count(*id));
    // The dictionary entry goes with the callback; the source is counted one frame later to let
    // its removal take effect. Each sound has a source of its own, and the one left belongs to
    // "happy", which must be the longer clip.
    h.Frame();
    EXPECT_EQ(SoundSources(), 1);
}

TEST_F(AudioPlayersTest, SoundEndsOnRealTimeWhenGameTimeStands) {
    auto* sounds = SoundController::instance();
    bool called = false;
    sounds->Play(4001, [&] { called = true; });
    h.engine().time().timeScale = 0.0;
    // Sixty frames make one second; the cast drops the fraction and 3 frames make up for it. A
    // 0.52 s clip gives 31 + 3 = 34 frames, about 0.57 s.
    h.Frames(int(Length("Audio/Effect/click") * 60) + 3);
    EXPECT_TRUE(called);
}

// With a clip of length L, the restart comes at L/2. At L + 0.05 the first run would have ended,
// but it was replaced and its callback dropped. The second run ends at 1.5 L, just before the last
// check at 1.5 L + 0.05.
TEST_F(AudioPlayersTest, PlayingAnInstanceIdAgainRestartsIt) {
    auto* sounds = SoundController::instance();
    auto clip = engine::Resources::Load<engine::AudioClip>("Audio/Effect/record_start");
    int first = 0, second = 0;
    sounds->PlayRecord("voice", clip, [&] { ++first; });
    h.RunFor(clip->length() / 2);
    sounds->PlayRecord("voice", clip, [&] { ++second; });
    EXPECT_EQ(sounds->GetRecordCount(), 1);
    h.RunFor(clip->length() / 2 + 0.05);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    h.RunFor(clip->length() / 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sounds->GetRecordCount(), 0);
}

TEST_F(AudioPlayersTest, StoppingSoundsCancelsTheirCallbacks) {
    auto* sounds = SoundController::instance();
    int called = 0;
    auto a = sounds->Play(4006, [&] { ++called; });
    sounds->Play(4010, [&] { ++called; });
    auto c = sounds->Play(4001, [&] { ++called; });
    sounds->Stop("");
    // An id that is not playing is ignored, so three sounds remain here. Stopping the first leaves
    // two, and Stop() without an argument ends the rest.
    sounds->Stop("not-playing");
    sounds->Stop(*a);
    EXPECT_EQ(sounds->playingAudioDic.size(), 2u);
    sounds->Stop();
    EXPECT_TRUE(sounds->playingAudioDic.empty());
    EXPECT_TRUE(engine::Mixer::Get().Voices().empty());
    h.RunFor(3.0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(SoundSources(), 0);
}

// All three failures return nullopt and never call back, so a caller must test the result instead
// of waiting for the callback.
TEST_F(AudioPlayersTest, SoundOfUnknownIdNameOrMissingClip) {
    auto* sounds = SoundController::instance();
    bool called = false;
    EXPECT_EQ(sounds->Play(12345, [&] { called = true; }), std::nullopt);
    EXPECT_EQ(sounds->Play("no-such-sound"), std::nullopt);
    EXPECT_EQ(sounds->Play(4099, [&] { called = true; }), std::nullopt);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "音效文件不存在:Audio/Effect/missing"));
    h.RunFor(1.0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(sounds->playingAudioDic.empty());
}

// Zero stands for no length, both for a missing clip and for an unknown id. The unknown id is
// logged here, whereas the effect player's Play passes over it silently.
TEST_F(AudioPlayersTest, AudioLengthOfATableEntry) {
    auto* sounds = SoundController::instance();
    EXPECT_FLOAT_EQ(sounds->GetAudioLength(4010), float(Length("Audio/Effect/record_start")));
    EXPECT_EQ(sounds->GetAudioLength(4099), 0.0f);
    EXPECT_EQ(sounds->GetAudioLength(12345), 0.0f);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "12345"));
}

// Failed loads are only logged: of the three requests just the good file calls back, so calls is
// 1. The callbacks hold references to locals, so the frames that deliver them must run inside this
// test.
TEST_F(AudioPlayersTest, LocalVoiceFileLoadsOnALaterFrame) {
    engine::AudioClip voice;
    voice.frequency = 44100;
    // 441 samples at 44100 a second give 441 / 44100 = 0.01 s, the length expected after decoding.
    voice.samples.assign(441, 0.25f);
    auto bytes = engine::EncodeWav(voice);
    auto file = dir.Write("Guide/Audio/goTo.wav", std::string(bytes.begin(), bytes.end()));
    dir.Write("Guide/Audio/broken.wav", "not a wav");

    auto* sounds = SoundController::instance();
    std::shared_ptr<engine::AudioClip> loaded;
    int calls = 0;
    sounds->LoadLocalAudio(file.string(), [&](auto clip) {
        loaded = clip;
        ++calls;
    });
    sounds->LoadLocalAudio((dir.path() / "Guide/Audio/none.wav").string(), [&](auto) { ++calls; });
    sounds->LoadLocalAudio((dir.path() / "Guide/Audio/broken.wav").string(),
                           [&](auto) { ++calls; });
    EXPECT_EQ(calls, 0);
    h.Frames(2);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->samples.size(), 441u);
    EXPECT_NEAR(loaded->length(), 0.01, 1e-9);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Fail LoadAudio file://" +
                                                   (dir.path() / "Guide/Audio/none.wav").string()));
    // The damaged file is reported once, by the player, with the decoder's reason.
    const std::string broken = (dir.path() / "Guide/Audio/broken.wav").string();
    EXPECT_TRUE(h.LogContains(LogLevel::Error,
                              "Fail LoadAudio file://" + broken + ", not a RIFF/WAVE file"));
    EXPECT_EQ(std::count_if(
                  h.log().begin(), h.log().end(),
                  [&](const auto& line) { return line.text.find("broken") != std::string::npos; }),
              1);
}

// ---- lifetime ----

TEST_F(AudioPlayersTest, PlayersKeepTheirStateAcrossASceneSwitch) {
    auto* effects = AudioEffectController::instance();
    auto* music = BGMController::instance();
    auto* sounds = SoundController::instance();
    effects->SetActive(false);
    music->EnterEditing();
    h.RunFor(1.0);
    music->Play(1001);
    music->SetVolume(0.1f);
    // The fade is started just before the switch so that it has to finish in the next scene, on a
    // player that was not rebuilt.
    music->SetVolumeToMax(true);

    h.LoadScene("IDE");
    EXPECT_EQ(AudioEffectController::instance(), effects);
    EXPECT_EQ(BGMController::instance(), music);
    EXPECT_EQ(SoundController::instance(), sounds);
    EXPECT_FALSE(effects->activeAudio);
    EXPECT_EQ(music->currentBgmId, 1001);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_NEAR(music->editingBgmProgress, 1.0, 0.05);
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);  // the fade went on
    music->EnterEditing();
    EXPECT_NEAR(music->audioSource->time(), 1.0, 0.05);

    // Sounds played in the new scene end and call back as before.
    bool called = false;
    sounds->Play(4001, [&] { called = true; });
    h.RunFor(Length("Audio/Effect/click") + 0.05);
    EXPECT_TRUE(called);
}

// The table is dropped before the first instance() call. The player logs the error when it is made
// but still exists, and Play then finds nothing to start.
TEST_F(AudioPlayersTest, PlayerMadeBeforeTheTableIsReadPlaysNothing) {
    GlobalConfig::audioConfig().reset();
    auto* effects = AudioEffectController::instance();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "before the audio table was read"));
    effects->Play(4001);
    EXPECT_FALSE(effects->IsPlaying(4001));
}

TEST_F(AudioPlayersTest, LobbyMusicAtStartUpIsLogged) {
    // Replaces the fixture's table, so the id and name checked below come from the built-in one.
    GlobalConfig::Init();  // the start-up reads the built-in table first
    audio_startup::PlayLobbyMusic();
    EXPECT_EQ(BGMController::instance()->currentBgmId, 1001);
    EXPECT_TRUE(h.LogContains(LogLevel::Info,
                              "Lobby music 1001 (\"bgm_lobby\") playing on the null audio device"));
    ASSERT_EQ(engine::Mixer::Get().Voices().size(), 1u);
    EXPECT_EQ(engine::Mixer::Get().Voices()[0].clipName, "bgm_lobby");
}

}  // namespace
