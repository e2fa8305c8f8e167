/*
 * Plays one effect at a time by putting each newly loaded clip on the single source that Awake
 * adds.
 */
#include "framework/audio/audio_effect_controller.h"

void AudioEffectController::Awake() {
    AudioBase::Awake();
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void AudioEffectController::Play(int id, float pitch) {
    const AudioConfig::Audio* audio = Playable(id);
    if (!audio) return;
    auto clip = LoadClip(audio->path, "音效文件不存在:");
    if (!clip) return;
    audioSource->SetPitch(pitch);
    audioSource->SetClip(clip);
    audioSource->Play();
}

void AudioEffectController::Stop() { audioSource->Stop(); }

bool AudioEffectController::IsPlaying(int id) const {
    const AudioConfig::Audio* audio = audioConfig->Find(id);
    if (!audio || !audioSource->clip()) return false;
    // Compared by clip name, so table entries that share a name are not told apart here.
    return audioSource->clip()->name == audio->name && audioSource->isPlaying();
}
