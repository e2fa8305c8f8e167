// The microphone service: a capture from the engine's deterministic source,
// cut to what was captured and written as the project's voice file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "creation/screen/recording/microphone_controller.h"
#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "engine/core/guid.h"
#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"

namespace {

namespace fs = std::filesystem;

// A 440 Hz sine at 0.8 of full scale, so clamping cannot alter it. The value depends on the sample
// index and rate alone, which lets a test compute what sample i of a decoded file should be
// without keeping the capture.
float Tone(int64_t i, int frequency) {
    return 0.8f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * double(i) / frequency));
}

// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, which is 44100. The top byte is
// widened to unsigned before its shift because a plain uint8_t promotes to int, where a byte of
// 0x80 or more would land in the sign bit. There is no bounds check, so at + 3 must lie inside the
// vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

class VoiceFileTest : public ::testing::Test {
  protected:
    VoiceFileTest() {
        auto device = std::make_unique<engine::NullAudioDevice>();
        device->SetCaptureSignal(Tone);
        engine::Mixer::Get().SetDevice(std::move(device));
        PathHelper::SetCurrentRootPath(PathHelper::ProjectPath("project-1"));
        microphone = MicrophoneController::GetInstance();
    }

    // Captures for this many seconds of real time, then ends the capture.
    void Capture(double seconds) {
        microphone->StartRecord(20);
        h.RunFor(seconds);
        microphone->StopRecord();
    }
    fs::path FileOf(const std::string& id) { return PathHelper::AudioPath() + "/" + id + ".wav"; }

    engine::test::Harness h;
    MicrophoneController* microphone = nullptr;
};

TEST_F(VoiceFileTest, SamplesAreClampedThenTruncatedTowardZero) {
    // Full scale is 32767 on both sides, so -1 becomes -32767 (0x8001), not 0x8000. 0.5 gives
    // 16383.5, cut to 16383 (0x3FFF), and -0.5 gives -16383 (0xC001); rounding down would give
    // 0xC000 there. NaN has no integer value and must come out as silence.
    const std::pair<float, uint16_t> cases[] = {
        {1.0f, 0x7FFF},  {-1.0f, 0x8001},
        {0.5f, 0x3FFF},  {-0.5f, 0xC001},
        {2.0f, 0x7FFF},  {-3.0f, 0x8001},
        {0.0f, 0x0000},  {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e-5f, 0x0000},
    };
    engine::AudioClip clip;
    clip.frequency = 44100;
    for (auto [sample, bits] : cases) clip.samples.push_back(sample);
    const std::vector<uint8_t> bytes = MicrophoneController::VoiceFileBytes(clip);
    // Stops the test on a short result, since U16 below would read past the end.
    ASSERT_EQ(bytes.size(), 44u + 2u * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(U16(bytes, 44 + 2 * i), cases[i].second) << "sample " << cases[i].first;
}

TEST_F(VoiceFileTest, FiveSecondsMakeAFileOfThatManySamplesWithTheHeader) {
    Capture(5.0);
    const std::string id = engine::NewGuid();
    std::shared_ptr<engine::AudioClip> clip = microphone->SaveRecord(id);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, id);
    const size_t samples = clip->samples.size();
    // The capture ends on the harness's clock, not on an exact sample, so 220500 samples may be
    // off by 882, or 20 ms.
    EXPECT_NEAR(double(samples), 5.0 * 44100, 44100 * 0.02);

    auto bytes = engine::ReadFile(FileOf(id));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 44 + 2 * samples);
    const std::string tags(bytes->begin(), bytes->begin() + 44);
    EXPECT_EQ(tags.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and the size field, 8 bytes together.
    EXPECT_EQ(U32(*bytes, 4), bytes->size() - 8);
    EXPECT_EQ(tags.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(*bytes, 16), 16u);
    EXPECT_EQ(U16(*bytes, 20), 1u);      // integer PCM
    EXPECT_EQ(U16(*bytes, 22), 1u);      // one channel
    EXPECT_EQ(U32(*bytes, 24), 44100u);  // rate
    EXPECT_EQ(U32(*bytes, 28), 88200u);  // byte rate
    EXPECT_EQ(U16(*bytes, 32), 2u);      // block align
    EXPECT_EQ(U16(*bytes, 34), 16u);
    EXPECT_EQ(tags.substr(36, 4), "data");
    EXPECT_EQ(U32(*bytes, 40), 2 * samples);

    // The engine's decoder reads back the tone that was captured.
    auto back = engine::DecodeWav(*bytes, id);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samples.size(), samples);
    // A period of the tone is about 100.2 samples, so steps of 97 drift through the wave instead
    // of hitting the same phase. Truncation costs up to 1/32767, and the doubled tolerance leaves
    // room for the decoder's scaling.
    for (size_t i = 0; i < samples; i += 97)
        ASSERT_NEAR(back->samples[i], Tone(int64_t(i), 44100), 2.0 / 32767) << i;
}

TEST_F(VoiceFileTest, SavingAgainUnderTheNameReplacesTheFileAndTheFolderIsMadeWhenMissing) {
    fs::remove_all(PathHelper::AudioPath());
    const std::string id = engine::NewGuid();
    Capture(1.0);
    microphone->SaveRecord(id);
    Capture(0.5);
    microphone->SaveRecord(id);
    // Half a second is 44144 bytes, give or take 1764. A file left from the first save would have
    // about 88244, and an appended one more still.
    EXPECT_NEAR(double(fs::file_size(FileOf(id))), 44 + 2 * 0.5 * 44100, 2 * 44100 * 0.02);
}

TEST_F(VoiceFileTest, AFileThatCannotBeWrittenLeavesNothingAndSaysWhy) {
    // The folder has to go first, because a file cannot be opened for writing where a directory
    // stands.
    fs::remove_all(PathHelper::AudioPath());
    // "…/Audio/" less its last slash: a file where the voice folder belongs.
    std::ofstream(fs::path(PathHelper::AudioPath()).parent_path()) << "not a folder";
    Capture(1.0);
    const std::string id = engine::NewGuid();
    EXPECT_THROW(microphone->SaveRecord(id), VoiceFileError);
    EXPECT_FALSE(fs::exists(FileOf(id)));
    // A count of zero shows that the failed save left no temporary file in the data directory
    // either.
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(h.dataDir()), 0);
}

TEST_F(VoiceFileTest, NoCaptureOrABadNameIsRefused) {
    // The name is a good GUID here, so the missing capture is the only reason to refuse. The next
    // call has a capture and a bad name, and must fail with a different exception type.
    EXPECT_THROW(microphone->SaveRecord(engine::NewGuid()), VoiceFileError);
    Capture(0.2);
    EXPECT_THROW(microphone->SaveRecord("../../escape"), std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(VoiceFileTest, ACaptureEndsWithTheScreen) {
    microphone->StartRecord(20);
    h.RunFor(0.2);
    // Without this the last check would pass even if no capture had ever begun. StopRecord is not
    // called, so the stop has to come from destroying the object.
    ASSERT_TRUE(engine::Microphone::IsRecording(""));
    engine::Destroy(microphone->gameObject());
    h.Frames(1);
    EXPECT_FALSE(engine::Microphone::IsRecording(""));
}

}  // namespace
