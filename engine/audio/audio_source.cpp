/*
 * Plays a clip by keeping its own clock-based account of the playback and mirroring it to a mixer
 * voice. While playing, the time reached is position_ plus the real time since anchor_ scaled by
 * pitch; when stopped or paused, position_ alone holds it. Changes of pitch or looping must
 * therefore reanchor first, and a clip that ran out is settled into the stopped state by Update or
 * by the next call that needs it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), settings_(other.settings_) {
    // The copy starts out stopped, so a pause in the original must not carry over.
    settings_.paused = false;
}

AudioSource::~AudioSource() { ReleaseVoice(); }

double AudioSource::Now() { return Engine::Current().time().realtimeSinceStartup; }

double AudioSource::length() const { return clip_ ? clip_->length() : 0.0; }

// A 10 s clip started from 0 at pitch 2 runs out after 5 real seconds. The const queries call this
// directly, so they are right even before Settle has run.
bool AudioSource::RanOut() const {
    return state_ == State::Playing && !settings_.loop &&
           position_ + (Now() - anchor_) * settings_.pitch >= length();
}

void AudioSource::Settle() {
    if (!RanOut()) return;
    state_ = State::Stopped;
    position_ = 0;
    ReleaseVoice();
}

void AudioSource::ReleaseVoice() {
    if (voice_ != 0) Mixer::Get().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PushSettings() {
    settings_.paused = state_ == State::Paused;
    if (voice_ != 0) Mixer::Get().Change(voice_, settings_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ({})", name());
        return;
    }
    Settle();
    // Settle has already rewound a clip that ran out, so a position kept here comes from SetTime
    // on a stopped source.
    if (state_ != State::Stopped) position_ = 0;
    ReleaseVoice();
    state_ = State::Playing;
    anchor_ = Now();
    settings_.paused = false;
    voice_ = Mixer::Get().Start(clip_, settings_, position_);
}

void AudioSource::Pause() {
    Settle();
    if (state_ != State::Playing) return;
    // Read before the state changes, since time() stops following the clock once the source is not
    // Playing.
    position_ = time();
    state_ = State::Paused;
    PushSettings();
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    anchor_ = Now();
    PushSettings();
    // The voice's cursor moves by rendered buffers and can differ from the clock, so it is put
    // back on position_.
    if (voice_ != 0) Mixer::Get().Seek(voice_, position_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    ReleaseVoice();
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && !RanOut(); }

double AudioSource::time() const {
    if (state_ != State::Playing) return position_;
    if (RanOut()) return 0;
    double t = position_ + (Now() - anchor_) * settings_.pitch;
    double len = length();
    return settings_.loop && len > 0 ? std::fmod(t, len) : t;
}

void AudioSource::SetTime(double seconds) {
    Settle();
    position_ = std::clamp(seconds, 0.0, length());
    anchor_ = Now();
    if (voice_ != 0) Mixer::Get().Seek(voice_, position_);
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    PushSettings();
}

// After 4 s at pitch 1, a change to pitch 2 stores position 4, and 3 s later time() gives 10
// rather than 14. Likewise, 12 s into a looping 5 s clip becomes 2, so turning looping off leaves
// 3 s to play.
void AudioSource::Reanchor() {
    Settle();
    if (state_ == State::Playing) {
        position_ = time();
        anchor_ = Now();
    }
}

void AudioSource::SetPitch(float pitch) {
    Reanchor();  // the time played so far keeps the old rate
    settings_.pitch = std::clamp(pitch, 0.0f, 3.0f);
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    Reanchor();  // a looped time goes on from within the pass it is in
    settings_.loop = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    PushSettings();
}

void AudioSource::Update() { Settle(); }
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
