/*
 * Converts between WAV bytes and interleaved float samples. DecodeWav walks the RIFF chunks,
 * remembers the format fields and where the sample data lies, checks them together after the walk
 * and only then decodes sample by sample. EncodeWav goes the other way with a fixed 44-byte header
 * and 16-bit samples. Numbers are put together byte by byte in little-endian order, so the result
 * does not depend on the host's byte order.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// Whole frames only: 7 samples in 2 channels count as 3. A channel count of 0 or less gives 0
// instead of a division by zero.
int AudioClip::samplesPerChannel() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
}

double AudioClip::length() const {
    return frequency > 0 ? static_cast<double>(samplesPerChannel()) / frequency : 0.0;
}

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Expects a format and bit depth that DecodeWav has accepted: anything but 32 bits is read as a
// 64-bit float in the float branch, and as a 32-bit integer in the default case.
float DecodeSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            uint32_t u = ReadU32(p);
            float f;
            std::memcpy(&f, &u, sizeof f);
            return std::isfinite(f) ? f : 0.0f;  // a NaN would spoil the whole mix
        }
        uint64_t u = uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, sizeof d);
        // Converting a double beyond float's range is undefined, so the value is first limited to
        // a size that a float can hold.
        return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1e30, 1e30)) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
            return (int(p[0]) - 128) / 128.0f;  // 8-bit PCM is unsigned
        case 16:
            return int16_t(ReadU16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down by 8 copies
            // the sign: FF FF FF becomes 0xFFFFFF00, which is -256, and then -1.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            return static_cast<float>((v >> 8) / 8388608.0);
        }
        default:
            return static_cast<float>(int32_t(ReadU32(p)) / 2147483648.0);
    }
}

std::shared_ptr<AudioClip> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

// Chunks may come in either order, because the data chunk is only noted during the walk and
// decoded after it.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string name,
                                     std::string* error) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF/WAVE file");
    }

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;

    size_t pos = 12;
    // Eight bytes must remain for a chunk's tag and size, which also keeps `size - body` from
    // wrapping below zero.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const size_t chunkSize = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                return Fail(error, "truncated format chunk");
            }
            format = ReadU16(data + body);
            channels = ReadU16(data + body + 2);
            rate = ReadU32(data + body + 4);
            blockAlign = ReadU16(data + body + 12);
            bits = ReadU16(data + body + 14);
            // The extensible form keeps the real format code at offset 24, so the chunk needs at
            // least 26 bytes.
            if (format == kFormatExtensible && chunkSize >= 26) {
                format = ReadU16(data + body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = std::min(chunkSize, available);  // tolerate a data size past the end
        }
        if (chunkSize > available) break;
        // A chunk of 5 bytes advances the position by 6 past its body start.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }

    if (!haveFormat) {
        return Fail(error, "no format chunk");
    }
    if (!samples) {
        return Fail(error, "no data chunk");
    }
    const bool pcmOk =
        format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcmOk && !floatOk) {
        return Fail(error, "unsupported sample format " + std::to_string(format) + " with " +
                               std::to_string(bits) + " bits");
    }
    // No device plays faster than MAX_SAMPLE_RATE; a larger rate only
    // overflows the sums made from it (the mixer's cursor, the written header).
    if (channels == 0 || rate == 0 || rate > uint32_t(MAX_SAMPLE_RATE) ||
        blockAlign != channels * (bits / 8)) {
        return Fail(error, "inconsistent channel count, rate or block size");
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = static_cast<int>(rate);
    clip->channels = channels;
    // blockAlign cannot be 0 here: it equals channels times the bytes per sample, both already
    // checked to be at least 1. The division drops an incomplete last frame, so 10 bytes with a
    // block of 4 give 2 frames, and the loop below stays inside the data.
    const size_t frames = sampleBytes / blockAlign;
    const int bytesPerSample = bits / 8;
    clip->samples.resize(frames * channels);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = DecodeSample(samples + i * bytesPerSample, format, bits);
    }
    return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavRounding rounding) {
    const int channels = std::max(clip.channels, 1);
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for the WAVE tag, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, uint16_t(channels));
    PutU32(out, uint32_t(clip.frequency));
    // Bytes per second, then bytes per frame; 44100 Hz stereo gives 176400 and 4.
    PutU32(out, uint32_t(clip.frequency) * uint32_t(channels) * 2u);
    PutU16(out, uint16_t(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : clip.samples) {
        // NaN needs its own test because clamp would pass it through, and converting it to an
        // integer has no defined result.
        const float clipped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        const float scaled = clipped * 32767.0f;
        // For 0.5 the scaled value is 16383.5, which rounds to 16384 and truncates to 16383. Full
        // scale is 32767 either way, and -1 gives -32767, so -32768 is not written. Decoding
        // divides by 32768, so 1.0 comes back slightly below 1.
        const long value =
            rounding == WavRounding::Nearest ? std::lround(scaled) : static_cast<long>(scaled);
        PutU16(out, uint16_t(int16_t(value)));
    }
    if (dataBytes & 1) out.push_back(0);
    return out;
}

}  // namespace engine
