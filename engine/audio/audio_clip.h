#pragma once
// Decoded sound: interleaved float samples in -1..1, plus WAV reading and writing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1

    int samplesPerChannel() const;
    double length() const;  // seconds
};

// The highest sample rate any sound device plays (Hz); clips above it are refused.
inline constexpr int MAX_SAMPLE_RATE = 768000;

// Reads RIFF/WAVE with PCM 8/16/24/32-bit integer or 32/64-bit float samples, any channel count.
// Null on malformed or unsupported input, with the reason in *error; nothing is logged, so
// that the caller, who knows what the sound was for, reports it once.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string name,
                                     std::string* error = nullptr);

// How a sample in -1..1 becomes a 16-bit integer: f x 32767 to the nearest
// integer, or truncated toward zero (the form recorded voices are kept in).
enum class WavRounding { Nearest, TowardZero };

// Writes 16-bit PCM WAV; samples outside -1..1 are clipped and NaN is silence.
std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavRounding rounding = WavRounding::Nearest);

}  // namespace engine
