/*
 * Asks the music player for the lobby track, then logs the outcome read back from the player's
 * state.
 */
#include "framework/audio/audio_startup.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "framework/audio/bgm_controller.h"

namespace audio_startup {

void PlayLobbyMusic() {
    BGMController* music = BGMController::instance();
    music->Play(kLobbyMusic);
    // The id alone is no proof of sound: Play sets currentBgmId before it loads the clip.
    if (music->currentBgmId == kLobbyMusic && music->audioSource->isPlaying()) {
        engine::Log::Info("Lobby music {} (\"{}\") playing on the {} audio device", kLobbyMusic,
                          music->audioSource->clip()->name, engine::Mixer::Get().device().name());
    } else if (!music->activeAudio) {
        engine::Log::Info("Lobby music {} is switched off", kLobbyMusic);
    } else {
        engine::Log::Warning("Lobby music {} is not playing", kLobbyMusic);
    }
}

}  // namespace audio_startup
