/*
 * Forwards the cues to the framework's player singletons; where a player does not exist nothing
 * sounds and a length is 0, so a recording can go on without sound.
 */
#include "creation/screen/recording/recording_cues.h"

#include "framework/audio/audio_effect_controller.h"
#include "framework/audio/sound_controller.h"

void FrameworkRecordingCues::PlayEffect(int id) {
    if (AudioEffectController* effects = AudioEffectController::instance()) effects->Play(id, 1.0f);
}

void FrameworkRecordingCues::PlaySound(int id) {
    if (SoundController* sounds = SoundController::instance()) sounds->Play(id, nullptr);
}

float FrameworkRecordingCues::Length(int id) const {
    SoundController* sounds = SoundController::instance();
    return sounds ? sounds->GetAudioLength(id) : 0.0f;
}
