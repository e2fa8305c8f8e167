#pragma once
// An engine's mixer: the voices that audio sources play, and the device they
// sound on (the null device until the app opens a real one). Voices are started, changed and
// stopped from the main thread; the device renders them, on its own thread for a real device, so
// the voice table is locked. What a source reports (time, isPlaying) comes from the source's own
// clock, not from the device.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace engine {

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
};

class Mixer {
  public:
    using VoiceId = uint64_t;

    // The current engine's.
    static Mixer& Get();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Closes the current device and opens this one; a device that fails to open is
    // replaced by the null device, with a warning.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                  double startSeconds);
    void Change(VoiceId id, const VoiceSettings& settings);
    void Seek(VoiceId id, double seconds);
    void Stop(VoiceId id);
    // The voices started and not stopped, in start order.
    std::vector<VoiceInfo> Voices() const;

    // Device side: writes frames x channels interleaved samples, the sum of every unpaused
    // voice resampled to frequency, clipped to -1..1.
    void Render(float* out, int frames, int channels, int frequency);

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double cursor = 0;  // in clip frames
        bool finished = false;
    };
    static void MixVoice(Voice& voice, float* out, int frames, int channels, int frequency);

    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
