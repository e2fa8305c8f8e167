#pragma once
// Sound at app start-up: the audio table and the lobby music.

namespace audio_startup {

constexpr int kLobbyMusic = 1001;

// Starts the lobby music on the current sound device (the null device unless the
// app chose another) and logs it. The audio table has been read (GlobalConfig::Init).
void PlayLobbyMusic();

}  // namespace audio_startup
