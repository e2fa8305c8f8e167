/*
 * Implements the null device's log line and its synthetic capture, in which the sample counter
 * reset by StartCapture carries on from one read to the next.
 */
#include "engine/audio/audio_device.h"

#include "engine/core/log.h"

namespace engine {

void NullAudioDevice::OnPlay(const VoiceInfo& voice) {
    Log::Info("Audio (null device): playing \"{}\" volume {:.2f} pitch {:.2f}{}", voice.clipName,
              voice.volume, voice.pitch, voice.loop ? " looping" : "");
}

bool NullAudioDevice::StartCapture(const std::string&, int frequency) {
    frequency_ = frequency;
    captured_ = 0;
    return true;
}

size_t NullAudioDevice::ReadCapture(float* out, size_t due) {
    // Reads of 100 and then 50 samples ask the signal for indices 0..99, then 100..149.
    for (size_t i = 0; i < due; ++i, ++captured_)
        out[i] = signal_ ? signal_(captured_, frequency_) : 0.0f;
    return due;
}

}  // namespace engine
