/*
 * Records from a NullAudioDevice that produces a known ramp and checks the position, the clip's
 * contents and the errors that Microphone reports. The fixture hands the device to the shared
 * Mixer before each test, and the Harness frames then drive the capture. At 1000 Hz a 10 ms frame
 * brings 10 samples, so positions follow directly from the time passed.
 */
#include "engine/audio/microphone.h"

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

class MicrophoneTest : public ::testing::Test {
  protected:
    MicrophoneTest() {
        auto device = std::make_unique<NullAudioDevice>();
        // Each sample encodes its index within a thousand, for example 0.499 at index 499, so a
        // misplaced sample shows in its value.
        device->SetCaptureSignal([](int64_t i, int) { return float(i % 1000) / 1000.0f; });
        // The mixer takes ownership here, so the signal has to be set on the device beforehand.
        Mixer::Get().SetDevice(std::move(device));
    }

    // Real time passes in steps of 10 ms.
    void RealSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) h.engine().Frame(0.01, 0.01);
    }

    test::Harness h;
};

TEST_F(MicrophoneTest, TheNullDeviceIsTheDefaultMicrophone) {
    ASSERT_EQ(Microphone::devices(), std::vector<std::string>{NullAudioDevice::kMicrophoneName});
    auto clip = Microphone::Start(NullAudioDevice::kMicrophoneName, false, 1, 1000);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(Microphone::IsRecording(""));
}

TEST_F(MicrophoneTest, CaptureFillsTheClipAtTheEngineClock) {
    auto clip = Microphone::Start("", false, 2, 1000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 2000u);
    EXPECT_EQ(clip->frequency, 1000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    RealSeconds(0.5);
    // The position is the next index to be written: after 500 samples, 499 is the last one filled
    // and 500 is still zero.
    EXPECT_EQ(Microphone::GetPosition(""), 500);
    EXPECT_FLOAT_EQ(clip->samples[499], 0.499f);
    EXPECT_EQ(clip->samples[500], 0.0f);  // not yet captured

    RealSeconds(0.25);
    // Ending resets the reported position to 0 but leaves the 750 captured samples in the clip.
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    EXPECT_FLOAT_EQ(clip->samples[749], 0.749f);
    EXPECT_EQ(clip->samples[750], 0.0f);
}

TEST_F(MicrophoneTest, ACaptureThatIsNotLoopingEndsWhenFull) {
    auto clip = Microphone::Start("", false, 1, 1000);
    RealSeconds(1.5);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_FLOAT_EQ(clip->samples[999], 0.999f);
}

TEST_F(MicrophoneTest, ALoopingCaptureWrapsAround) {
    auto clip = Microphone::Start("", true, 1, 1000);
    RealSeconds(1.25);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // 1250 samples into a clip of 1000 leave the write position at 250.
    EXPECT_EQ(Microphone::GetPosition(""), 250);
    EXPECT_FLOAT_EQ(clip->samples[10], 0.010f);   // sample 1010 of the signal overwrote it
    EXPECT_FLOAT_EQ(clip->samples[600], 0.600f);  // from the first pass
}

TEST_F(MicrophoneTest, StartingAgainBeginsANewCapture) {
    auto first = Microphone::Start("", false, 1, 1000);
    RealSeconds(0.3);
    // The second Start takes over the device without an End, and the first clip stays valid
    // because the test still holds it.
    auto second = Microphone::Start("", false, 1, 1000);
    RealSeconds(0.1);
    EXPECT_EQ(Microphone::GetPosition(""), 100);
    EXPECT_FLOAT_EQ(second->samples[50], 0.050f);  // the signal restarted with the capture
    EXPECT_FLOAT_EQ(first->samples[299], 0.299f);  // the first kept what it captured
    EXPECT_EQ(first->samples[300], 0.0f);
}

TEST_F(MicrophoneTest, BadRequestsGiveNoClipAndAnError) {
    struct Case {
        const char* device;
        int length;
        int frequency;
        const char* error;
    };
    for (Case c : {Case{"Nope", 1, 1000, "no such device"}, Case{"", 0, 1000, "cannot record"},
                   Case{"", 1, 0, "cannot record"}, Case{"", 4000, 1000, "cannot record"}}) {
        SCOPED_TRACE(c.error);
        // Three cases expect the same text, so a message left from an earlier one would satisfy
        // the check without this.
        h.ClearLog();
        EXPECT_EQ(Microphone::Start(c.device, false, c.length, c.frequency), nullptr);
        EXPECT_TRUE(h.LogContains(LogLevel::Error, c.error));
        EXPECT_FALSE(Microphone::IsRecording(""));
    }
}

TEST_F(MicrophoneTest, EndingAnotherDeviceLeavesTheCaptureRunning) {
    Microphone::Start("", false, 1, 1000);
    Microphone::End("Nope");
    EXPECT_TRUE(Microphone::IsRecording(""));
}

}  // namespace
}  // namespace engine
