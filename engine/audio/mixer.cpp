/*
 * Keeps the table of playing voices and sums them into the buffers a device asks for. The main
 * thread edits the table by voice id while a device may call Render from another thread, so both
 * sides take mutex_. Each voice carries a fractional cursor in clip frames, which MixVoice
 * advances at the resampling rate. Voices that reach their end stay in the table, silent, until
 * Stop removes them or Seek revives them.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine {

Mixer& Mixer::Get() { return Services::Current().mixer(); }

Mixer::Mixer() : device_(std::make_unique<NullAudioDevice>()) {}

// Ends the device's callbacks before the voices and the mutex they use are destroyed.
Mixer::~Mixer() { device_->Close(); }

void Mixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_->Close();
    device_ = std::move(device);
    if (!device_->Open(*this)) {
        Log::Warning("Audio device \"{}\" could not be opened; sound goes to the null device",
                     device_->name());
        device_ = std::make_unique<NullAudioDevice>();
    }
}

Mixer::VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                            double startSeconds) {
    // Filled in before clip is moved into the voice below.
    VoiceInfo info{clip->name,    settings.volume, settings.pitch,
                   settings.loop, settings.mute,   settings.paused};
    VoiceId id;
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1, which leaves 0 free for AudioSource to mean no voice, and they rise, so
        // the map iterates in start order.
        id = nextId_++;
        Voice& v = voices_[id];
        v.cursor = std::max(0.0, startSeconds) * clip->frequency;
        v.clip = std::move(clip);
        v.settings = settings;
    }
    // Called outside the lock, so a device that calls back into the mixer from here does not
    // deadlock.
    device_->OnPlay(info);
    return id;
}

void Mixer::Change(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.settings = settings;
}

void Mixer::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.cursor = std::max(0.0, seconds) * it->second.clip->frequency;
        it->second.finished = false;
    }
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

std::vector<VoiceInfo> Mixer::Voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceInfo> out;
    for (auto& [id, v] : voices_) {
        const VoiceSettings& s = v.settings;
        out.push_back({v.clip->name, s.volume, s.pitch, s.loop, s.mute, s.paused});
    }
    return out;
}

void Mixer::Render(float* out, int frames, int channels, int frequency) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (frequency <= 0 || channels <= 0) return;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, v] : voices_) MixVoice(v, out, frames, channels, frequency);
    }
    // Clamped after the whole sum: voices at 0.8 and 0.7 give 1.5, written as 1, while 0.8 and
    // -0.7 keep their true 0.1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& v, float* out, int frames, int channels, int frequency) {
    const AudioClip& clip = *v.clip;
    const int clipFrames = clip.samplesPerChannel();
    if (v.finished || v.settings.paused || clipFrames == 0 || clip.channels <= 0) return;
    // A muted voice still moves its cursor, so it is in step when unmuted; a paused one returned
    // above and stays put.
    const float gain = v.settings.mute ? 0.0f : v.settings.volume;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output moves 0.5 clip frames per output frame.
    const double step = double(v.settings.pitch) * clip.frequency / frequency;
    for (int f = 0; f < frames; ++f) {
        if (v.cursor >= clipFrames) {
            if (!v.settings.loop) {
                v.finished = true;
                return;
            }
            // The remainder is kept so that the loop stays in time: cursor 1003.5 in a 1000-frame
            // clip becomes 3.5.
            v.cursor = std::fmod(v.cursor, clipFrames);
        }
        const int a = static_cast<int>(v.cursor);
        // The last frame blends into frame 0 when looping; otherwise it blends with itself, which
        // avoids reading past the samples.
        const int b = a + 1 < clipFrames ? a + 1 : (v.settings.loop ? 0 : a);
        const float t = static_cast<float>(v.cursor - a);
        for (int c = 0; c < channels; ++c) {
            // A mono clip feeds every output channel from its one channel.
            const int source = c % clip.channels;
            const float sa = clip.samples[size_t(a) * clip.channels + source];
            const float sb = clip.samples[size_t(b) * clip.channels + source];
            out[size_t(f) * channels + c] += (sa + (sb - sa) * t) * gain;
        }
        v.cursor += step;
    }
}

}  // namespace engine
