/*
 * Drives one looping source, with currentBgmId deciding whether a request changes track. The mode
 * switches and Play(id) go through the two-argument Play, which saves the editing position before
 * it replaces the clip. Volume is set either at once, which ends a fade, or by a tween held in
 * tweener.
 */
#include "framework/audio/bgm_controller.h"

void BGMController::Awake() {
    AudioBase::Awake();
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->SetLoop(true);
    maxVolume = 0.4f;
    volume = 0.4f;
    ApplyVolume();
}

void BGMController::Play(int id) {
    if (id != currentBgmId) Play(id, 0.0f);
}

void BGMController::Play(int id, float progress) {
    const AudioConfig::Audio* audio = Playable(id);
    if (!audio) return;
    // Must come before the id and clip change, since it reads the old id and the old clip's time.
    SaveEditingPosition();
    currentBgmId = id;
    auto clip = LoadClip(audio->path, "背景音乐不存在:");
    if (!clip) return;  // the previous track sounds on
    audioSource->SetClip(clip);
    audioSource->SetTime(progress);
    audioSource->Play();
}

void BGMController::SaveEditingPosition() {
    if (currentBgmId == defaultEditingBgm)
        editingBgmProgress = static_cast<float>(audioSource->time());
}

void BGMController::EnterEditing() {
    if (currentBgmId != defaultEditingBgm) Play(defaultEditingBgm, editingBgmProgress);
}

void BGMController::EnterRunning() {
    if (currentBgmId != kRunningBgm) Play(kRunningBgm, 0.0f);
    // Reset after Play, which may just have saved a position: leaving the editing track at 42
    // seconds stores 42, then this makes it 0.
    editingBgmProgress = 0.0f;
}

void BGMController::Stop() {
    // With no current id, a later Play of the same track is not taken for a repeat.
    currentBgmId = 0;
    if (audioSource->clip()) audioSource->Stop();
}

void BGMController::Pause() {
    SaveEditingPosition();
    if (audioSource->clip()) audioSource->Pause();
}

void BGMController::UnPause() {
    if (audioSource->clip()) audioSource->UnPause();
}

void BGMController::SetActive(bool active) {
    AudioBase::SetActive(active);
    if (active) {
        audioSource->Play();
    } else {
        audioSource->Stop();
    }
}

void BGMController::KillFade() {
    if (tweener) tweener->Kill();
    tweener.reset();
}

void BGMController::SetVolume(float v) {
    KillFade();
    AudioBase::SetVolume(v);
}

void BGMController::SetVolumeToMax(bool linear) {
    if (!linear) {
        KillFade();
        AudioBase::SetVolumeToMax();
        return;
    }
    // tweener stays set after its fade has ended; KillFade empties it and so allows another.
    if (tweener) return;
    tweener = engine::Tweens::Float([this] { return volume; },
                                    [this](float v) {
                                        // Written directly, because SetVolume would kill the fade
                                        // that is calling this.
                                        volume = v;
                                        ApplyVolume();
                                    },
                                    maxVolume, FADE_OUT_TIME)
                  .SetLink(this);
}
