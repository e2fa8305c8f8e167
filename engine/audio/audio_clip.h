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

// Reads RIFF/WAVE with PCM 8/16/24/32-bit integer or 32/64-bit float samples, any channel count.
// Returns null and logs an error on malformed or unsupported input.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string name);

// Writes 16-bit PCM WAV; samples outside -1..1 are clipped.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
