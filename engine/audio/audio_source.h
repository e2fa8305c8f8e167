#pragma once
// A component that plays one clip at a time through the mixer.
//
// Its state follows the engine's real-time clock (sound does not slow down with
// the game's time scale): a clip played at pitch p sounds for length / p real
// seconds, and then isPlaying() is false and time() is 0 again, unless it loops.
// Main thread only.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy (Instantiate) takes the clip and settings, not the playback.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Starts the clip from time() when stopped (0 unless SetTime moved it), else from 0.
    // Does nothing without a clip; warns when the source is disabled.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds to 0.
    void Stop();

    // Playing and not paused.
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // Clamped to the clip's length; takes effect now when playing, at the next Play otherwise.
    void SetTime(double seconds);

    float volume() const { return settings_.volume; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);  // 0..3; 0 holds the sound where it is
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    bool mute() const { return settings_.mute; }
    void SetMute(bool mute);

  protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    enum class State { Stopped, Playing, Paused };

    static double Now();
    double length() const;
    // Whether a playing, non-looping clip has reached its end by now.
    bool RanOut() const;
    // Settles a clip that ran out into the stopped state.
    void Settle();
    // Restarts the clock from the time reached, before the rate or looping changes.
    void Reanchor();
    void PushSettings();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip_;
    VoiceSettings settings_;
    State state_ = State::Stopped;
    double position_ = 0;  // seconds into the clip at anchor_
    double anchor_ = 0;    // real time at which position_ held (while playing)
    Mixer::VoiceId voice_ = 0;
};

}  // namespace engine
