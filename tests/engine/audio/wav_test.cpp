/*
 * Builds WAV files byte by byte, decodes them and compares the resulting AudioClip, then sends
 * clips through EncodeWav and back. MakeWav writes the chunks around sample bytes that mostly come
 * from Raw, and the Put helpers append each field. Damaged or unusable files must give a null clip
 * and an error text. A data chunk that is merely cut short still yields its complete samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/testing/harness.h"

namespace {

using engine::AudioClip;
using engine::DecodeWav;
using engine::EncodeWav;

// Appends the bytes in the machine's own order, which is the order WAV uses when the host is
// little-endian.
void Put(std::vector<uint8_t>& out, const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put(out, &v, 4); }
void Put16(std::vector<uint8_t>& out, uint16_t v) { Put(out, &v, 2); }

// A WAV file with the given format and raw sample bytes; an extra chunk before
// "data" checks that unknown chunks are skipped.
std::vector<uint8_t> MakeWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    Put(out, "RIFF", 4);
    // Holds the place of the RIFF size, which is known and filled in only after the last chunk has
    // been written.
    Put32(out, 0);
    Put(out, "WAVE", 4);
    Put(out, "fmt ", 4);
    Put32(out, 16);
    Put16(out, format);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: stereo 16-bit at 22050 Hz gives 88200 and 4.
    Put32(out, rate * channels * bits / 8);
    Put16(out, uint16_t(channels * bits / 8));
    Put16(out, bits);
    Put(out, "LIST", 4);
    // The size says 3 although 4 bytes follow, since RIFF pads odd chunks to an even length
    // without counting the pad. A reader that skips just 3 would look for the next chunk one byte
    // early and miss "data".
    Put32(out, 3);
    Put(out, "abc\0", 4);  // odd size plus its pad byte
    Put(out, "data", 4);
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field. Two mono 16-bit samples make a file of
    // 60 bytes, so 52 is stored.
    uint32_t riff = uint32_t(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

template <class T>
std::vector<uint8_t> Raw(std::initializer_list<T> values) {
    std::vector<uint8_t> out;
    for (T v : values) Put(out, &v, sizeof v);
    return out;
}

struct FormatCase {
    const char* label;
    uint16_t format;
    uint16_t bits;
    std::vector<uint8_t> data;  // two stereo frames: (-1, 0) then (0.5, ~1)
};

TEST(WavDecode, ReadsEverySupportedSampleFormat) {
    // The integer rows reach 0.5 at half of full scale, such as 16384 / 32768. The 8-bit row is
    // unsigned with its zero at 128, so 192 gives 64 / 128.
    std::vector<FormatCase> cases = {
        {"pcm8", 1, 8, {0, 128, 192, 255}},
        {"pcm16", 1, 16, Raw<int16_t>({-32768, 0, 16384, 32767})},
        {"pcm24", 1, 24, {0x00, 0x00, 0x80, 0, 0, 0, 0x00, 0x00, 0x40, 0xff, 0xff, 0x7f}},
        {"pcm32", 1, 32, Raw<int32_t>({INT32_MIN, 0, 1 << 30, INT32_MAX})},
        {"float32", 3, 32, Raw<float>({-1.0f, 0.0f, 0.5f, 1.0f})},
        {"float64", 3, 64, Raw<double>({-1.0, 0.0, 0.5, 1.0})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = DecodeWav(MakeWav(c.format, 2, 22050, c.bits, c.data), "tone");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, "tone");
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(clip->frequency, 22050);
        ASSERT_EQ(clip->samples.size(), 4u);
        // The samples vector interleaves the channels, so its 4 values are 2 per channel, and the
        // length counts those 2 frames.
        EXPECT_EQ(clip->samplesPerChannel(), 2);
        EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 22050);
        EXPECT_NEAR(clip->samples[0], -1.0f, 1e-6);
        EXPECT_NEAR(clip->samples[1], 0.0f, 1e-6);
        EXPECT_NEAR(clip->samples[2], 0.5f, 1e-6);
        // The largest positive integer sample falls one step short of 1.0. In 8 bits that is 127 /
        // 128, about 0.992, hence the wider tolerance.
        EXPECT_NEAR(clip->samples[3], 1.0f, 0.01);
    }
}

TEST(WavDecode, RejectsBadInputWithAnError) {
    auto good = MakeWav(1, 1, 8000, 16, Raw<int16_t>({1, 2}));
    auto truncatedFormat = good;
    // The format chunk's 16 bytes start at offset 20, so a cut at 30 leaves 10 of them.
    truncatedFormat.resize(30);
    auto noData = MakeWav(1, 1, 8000, 16, {});
    // With no samples, the data chunk is just its 8-byte header at the very end, and the file now
    // stops after the LIST chunk.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"truncated format", truncatedFormat},
        {"no data chunk", noData},
        {"unsupported format", MakeWav(2, 1, 8000, 4, {1, 2})},
        {"zero channels", MakeWav(1, 0, 8000, 16, {1, 2})},
        {"zero rate", MakeWav(1, 1, 0, 16, {1, 2})},
        // A rate past INT_MAX turned negative in the clip and sent the mixer's cursor
        // backwards, out of the sample buffer.
        {"rate beyond range", MakeWav(1, 1, 0x80000000u, 16, {1, 2})},
        // A rate no device plays overflowed the byte rate written by EncodeWav.
        {"rate past every device", MakeWav(1, 1, engine::MAX_SAMPLE_RATE + 1, 16, {1, 2})},
        {"rate near the int limit", MakeWav(1, 2, 0x7fffffffu, 16, {1, 2, 3, 4})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new string for each case, so a message from the previous one can't pass for this
        // one's.
        std::string error;
        EXPECT_EQ(DecodeWav(c.bytes, "bad", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(WavDecode, TheHighestDeviceRateRoundTrips) {
    // The limit itself is accepted, while one above it is rejected in the test before. Encoding at
    // this rate must also give a file that DecodeWav takes back.
    auto clip = DecodeWav(MakeWav(1, 2, engine::MAX_SAMPLE_RATE, 16, Raw<int16_t>({1, 2})), "hi");
    ASSERT_TRUE(clip);
    auto back = DecodeWav(EncodeWav(*clip), "again");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frequency, engine::MAX_SAMPLE_RATE);
    EXPECT_EQ(back->channels, 2);
}

TEST(WavDecode, ToleratesADataSizePastTheEnd) {
    auto bytes = MakeWav(1, 1, 8000, 16, Raw<int16_t>({100, 200, 300}));
    // The header still declares 6 bytes but 5 remain, which makes two whole samples. The odd byte
    // is dropped rather than read as a sample.
    bytes.resize(bytes.size() - 1);  // the last sample is cut in half
    auto clip = DecodeWav(bytes, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 2u);
}

TEST(WavDecode, NonFiniteFloatSamplesReadAsSilence) {
    // One NaN would otherwise turn every voice it is mixed with into NaN.
    const float inf = std::numeric_limits<float>::infinity();
    auto clip =
        DecodeWav(MakeWav(3, 1, 8000, 32, Raw<float>({std::nanf(""), inf, -inf, 0.5f})), "float");
    ASSERT_TRUE(clip);
    // Infinities become 0 as well instead of being limited to 1 or -1, and the finite sample
    // passes unchanged. Both values are exact in a float, so the vectors can be compared directly.
    EXPECT_EQ(clip->samples, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f}));
}

TEST(WavEncode, RoundTripsThroughSixteenBitPcm) {
    AudioClip clip;
    clip.name = "voice";
    clip.frequency = 16000;
    clip.channels = 2;
    clip.samples = {-1.0f, 1.0f, 0.25f, -0.25f, 2.0f, -3.0f};  // the last two are clipped
    auto bytes = EncodeWav(clip);
    // A 44-byte header plus 6 samples of 2 bytes, which leaves no room for optional chunks.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    auto back = DecodeWav(bytes, "voice");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frequency, 16000);
    EXPECT_EQ(back->channels, 2);
    std::vector<float> expected = {-1.0f, 1.0f, 0.25f, -0.25f, 1.0f, -1.0f};
    ASSERT_EQ(back->samples.size(), expected.size());
    // The tolerance is two 16-bit steps, enough for rounding and for 1.0 being stored as the
    // slightly smaller 32767.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(back->samples[i], expected[i], 1.0 / 16384) << i;
}

}  // namespace
