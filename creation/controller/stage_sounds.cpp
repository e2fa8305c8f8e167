/*
 * Forwards each call to the framework's shared effect, sound and music players and keeps no state
 * of its own.
 */
#include "creation/controller/stage_sounds.h"

#include "framework/audio/audio_effect_controller.h"
#include "framework/audio/bgm_controller.h"
#include "framework/audio/sound_controller.h"

void FrameworkStageSounds::PlayEffect(int id) { AudioEffectController::instance()->Play(id, 1.0f); }
bool FrameworkStageSounds::IsEffectPlaying(int id) const {
    return AudioEffectController::instance()->IsPlaying(id);
}
void FrameworkStageSounds::StopEffects() { AudioEffectController::instance()->Stop(); }
// When Play returns false the sound player will not report an end, so finished is run here
// instead; a caller waiting for the sound would otherwise never go on. An empty finished is
// allowed.
void FrameworkStageSounds::PlaySound(int id, std::function<void()> finished) {
    if (!SoundController::instance()->Play(id, finished) && finished) finished();
}
void FrameworkStageSounds::StopSounds() { SoundController::instance()->Stop(); }
void FrameworkStageSounds::MusicToEditing() { BGMController::instance()->EnterEditing(); }
void FrameworkStageSounds::MusicToRunning() { BGMController::instance()->EnterRunning(); }
void FrameworkStageSounds::PauseMusic() { BGMController::instance()->Pause(); }
void FrameworkStageSounds::UnPauseMusic() { BGMController::instance()->UnPause(); }
