/*
 * Plays clips through an AudioSource inside a test Harness and checks both what the source reports
 * and which voices the shared Mixer lists. A second fixture renders a Mixer of its own into a
 * float buffer and checks the sample arithmetic. The source tests move the real clock in 10 ms
 * frames, so the expected position is the real seconds passed times the pitch. Most clips hold one
 * constant value at 100 Hz, which lets the expected output be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// The frame count is cut to a whole number before it is multiplied by the channels, so the clip
// holds complete frames: 0.1 s at 100 Hz gives 10 samples in mono and 20 in stereo.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds, float value = 0.5f,
                                    int frequency = 100, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = frequency;
    clip->channels = channels;
    clip->samples.assign(static_cast<size_t>(seconds * frequency) * channels, value);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(MakeClip("tone", 1.0));
    }

    // Real seconds pass, game time does not: sound follows the real clock.
    void RealSeconds(double seconds) {
        // The added half rounds to the nearest frame count. 0.29 * 100 comes out just below 29 in
        // floating point, and a plain cast would run 28 frames.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) h.engine().Frame(0.0, 0.01);
    }

    // Members are built before the constructor body runs, so the engine is already there when the
    // body creates the GameObject.
    test::Harness h;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipSoundsForItsLengthOverPitch) {
    struct Case {
        float pitch;
        double seconds;
    };
    for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        source->SetPitch(c.pitch);
        source->Play();
        RealSeconds(c.seconds / 2);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.5, 1e-6);
        // Leaves 20 ms of real time before the end, which the next 30 ms overrun by one frame. At
        // pitch 2 that is 0.48 s played, or position 0.96, then 0.51 s, or 1.02, past the 1 s
        // clip.
        RealSeconds(c.seconds / 2 - 0.02);
        EXPECT_TRUE(source->isPlaying());
        RealSeconds(0.03);
        EXPECT_FALSE(source->isPlaying());
        // Reaching the end rewinds the source and takes its voice out of the mixer, so the next
        // pitch case starts from zero.
        EXPECT_EQ(source->time(), 0.0);
        EXPECT_TRUE(Mixer::Get().Voices().empty());
    }
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotSlowSound) {
    h.engine().time().timeScale = 0.0;
    source->Play();
    // These frames must add up to more than the clip's one second of real time, although the game
    // clock stands still.
    h.Frames(61);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    source->SetLoop(true);
    source->Play();
    // Two full passes and a quarter: 2.25 s into a 1 s clip is position 0.25. With the loop off,
    // 0.74 s more reaches 0.99 and still plays, and 0.02 s more crosses the end.
    RealSeconds(2.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-6);
    source->SetLoop(false);  // finishes the pass it is in
    RealSeconds(0.74);
    EXPECT_TRUE(source->isPlaying());
    RealSeconds(0.02);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseResumes) {
    source->Play();
    RealSeconds(0.4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    RealSeconds(5);
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    // A paused voice stays listed with its paused flag set, unlike a stopped one, which is
    // removed.
    ASSERT_EQ(Mixer::Get().Voices().size(), 1u);
    EXPECT_TRUE(Mixer::Get().Voices()[0].paused);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    RealSeconds(0.5);
    EXPECT_NEAR(source->time(), 0.9, 1e-6);
    EXPECT_FALSE(Mixer::Get().Voices()[0].paused);
}

TEST_F(AudioSourceTest, PlayRestartsUnlessStoppedWithATimeSet) {
    source->Play();
    RealSeconds(0.4);
    source->Play();  // while playing: from the start
    EXPECT_EQ(source->time(), 0.0);
    source->Pause();
    source->Play();  // while paused: from the start too
    EXPECT_EQ(source->time(), 0.0);

    source->Stop();
    source->SetTime(0.7);
    EXPECT_NEAR(source->time(), 0.7, 1e-9);
    // Starting at 0.7 leaves 0.3 s of clip, so it still plays after 0.29 s and has ended after
    // 0.31 s.
    source->Play();  // stopped: from where the time was set
    RealSeconds(0.29);
    EXPECT_TRUE(source->isPlaying());
    RealSeconds(0.02);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeIsClampedToTheClip) {
    source->SetTime(-3);
    EXPECT_EQ(source->time(), 0.0);
    // The upper bound is the clip's own length, here 1.0 s, and that end position is itself
    // allowed.
    source->SetTime(30);
    EXPECT_EQ(source->time(), 1.0);
}

TEST_F(AudioSourceTest, StopAndNewClipRewindAndSilence) {
    source->Play();
    RealSeconds(0.3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_TRUE(Mixer::Get().Voices().empty());

    source->Play();
    RealSeconds(0.3);
    // Changing the clip in mid-play has the same visible effect as Stop: not playing, time zero
    // and no voice left.
    source->SetClip(MakeClip("other", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_TRUE(Mixer::Get().Voices().empty());
}

TEST_F(AudioSourceTest, NullDeviceReportsWhatPlays) {
    source->SetVolume(0.4f);
    source->SetLoop(true);
    source->Play();
    auto voices = Mixer::Get().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clipName, "tone");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_TRUE(voices[0].loop);
    // The log prints the volume with two decimals, so 0.4 must appear as 0.40.
    EXPECT_TRUE(h.LogContains(LogLevel::Info, "playing \"tone\" volume 0.40"));
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    // Pitch is held between 0 and 3, so a negative value becomes 0 and never plays the clip
    // backwards.
    source->SetPitch(9.0f);
    EXPECT_EQ(source->pitch(), 3.0f);
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, PitchChangeKeepsTimeAlreadyPlayed) {
    source->Play();
    RealSeconds(0.5);
    source->SetPitch(0.5f);
    RealSeconds(0.5);
    // Half a second at pitch 1 gives 0.5, and half a second at pitch 0.5 adds 0.25. Applying the
    // new pitch to the whole second would wrongly give 0.5.
    EXPECT_NEAR(source->time(), 0.75, 1e-6);
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlayAndDisablingStops) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Mixer::Get().Voices().empty());

    // Play on a source whose object is inactive changes nothing but the log, which gets a warning.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    source->Play();
    DestroyImmediate(source->gameObject());
    // The source pointer dangles after the destruction, so the check asks the mixer alone.
    EXPECT_TRUE(Mixer::Get().Voices().empty());
}

TEST_F(AudioSourceTest, CopyTakesClipAndSettingsButNotPlayback) {
    source->SetVolume(0.3f);
    source->Play();
    GameObject* copy = Instantiate(*source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // The copy points to the same clip rather than to a duplicate of its samples. The single voice
    // counted below is the original's.
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(Mixer::Get().Voices().size(), 1u);
}

// Rendering straight from the mixer, as a device's audio thread does.
class MixerRenderTest : public ::testing::Test {
  protected:
    std::vector<float> Render(int frames, int channels = 2, int frequency = 100) {
        // The buffer starts at 9.0, a value no test expects, so a sample that Render leaves
        // unwritten fails the comparison. Silence therefore has to be written as zeros.
        std::vector<float> out(size_t(frames) * channels, 9.0f);
        mixer.Render(out.data(), frames, channels, frequency);
        return out;
    }
    Mixer mixer;
};

TEST_F(MixerRenderTest, VoicesAreScaledSummedAndClipped) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, VoiceSettings>> voices;  // clip value, settings
        float expected;
    };
    const Case cases[] = {
        {"silence", {}, 0.0f},
        {"volume", {{0.5f, {.volume = 0.5f}}}, 0.25f},
        {"mute", {{0.5f, {.mute = true}}}, 0.0f},
        {"paused", {{0.5f, {.paused = true}}}, 0.0f},
        {"sum", {{0.25f, {}}, {0.5f, {}}}, 0.75f},
        {"clipped", {{0.75f, {}}, {0.75f, {}}}, 1.0f},
    };
    // The voices are added first and the sum is limited afterwards: 0.25 + 0.5 gives 0.75, while
    // 0.75 + 0.75 gives 1.5 and comes out as 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Mixer::VoiceId> ids;
        for (auto& [value, settings] : c.voices)
            ids.push_back(mixer.Start(MakeClip("v", 1.0, value), settings, 0));
        for (float s : Render(10)) EXPECT_FLOAT_EQ(s, c.expected);
        // The same mixer serves all cases, so a voice left running would add its value to the next
        // case's sum.
        for (auto id : ids) mixer.Stop(id);
    }
}

TEST_F(MixerRenderTest, ClipEndsAfterItsFramesAtPitchAndLoopsWhenAsked) {
    auto clip = MakeClip("v", 0.1, 0.5f);  // 10 frames at 100 Hz
    // At pitch 2 each output frame moves two clip frames on, so the 10 frames last for 5 outputs
    // and the rest is silence.
    auto once = mixer.Start(clip, {.pitch = 2.0f}, 0);
    auto out = Render(10, 1);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[i], 0.5f) << i;
    for (int i = 5; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.0f) << i;
    mixer.Stop(once);

    // An offset of 0.05 s is frame 5 of 10. Rendering 30 frames from there crosses the seam three
    // times, and a gap at any of them would show as a value other than 0.5.
    mixer.Start(clip, {.loop = true}, 0.05);  // starts half-way, then wraps
    for (float s : Render(30, 1)) EXPECT_FLOAT_EQ(s, 0.5f);
}

TEST_F(MixerRenderTest, ResamplesAndSpreadsMonoOverChannels) {
    auto ramp = std::make_shared<AudioClip>();
    ramp->name = "ramp";
    ramp->frequency = 100;
    ramp->samples = {0.0f, 0.2f, 0.4f, 0.6f};
    mixer.Start(ramp, {}, 0);
    // At 200 Hz each output frame moves half a clip frame, so frame 5 reads position 2.5, midway
    // between 0.4 and 0.6. Six frames stop short of needing a neighbour after the last sample.
    auto out = Render(6, 2, 200);  // twice the clip's rate: halfway values in between
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int f = 0; f < 6; ++f) {
        EXPECT_NEAR(out[f * 2], expected[f], 1e-6) << f;
        EXPECT_NEAR(out[f * 2 + 1], expected[f], 1e-6) << f;
    }
}

}  // namespace
}  // namespace engine
