/*
 * Holds the on/off setting, the volume and the clip loading that audio players share. Awake must
 * run before Playable, since it fills audioConfig.
 */
#include "framework/audio/audio_base.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/player_prefs.h"
#include "framework/core/assets_loader.h"
#include "framework/core/global_config.h"
#include "framework/helpers/player_prefs_tool.h"

std::string AudioBase::PreferenceKey() const {
    // The key contains the class name, so renaming a class loses its saved setting.
    return std::string("Setting_") + ClassName() + "Active";
}

void AudioBase::Awake() {
    audioConfig = GlobalConfig::audioConfig();
    if (!audioConfig) {
        // Made before the table was read: play nothing rather than fail on every sound.
        engine::Log::Error("{} was created before the audio table was read", ClassName());
        audioConfig = std::make_shared<AudioConfig>(std::string());
    }
    // The stored number is inverted: 1 means off, so a missing key reads as 0 and leaves audio on.
    activeAudio = engine::PlayerPrefs::GetInt(PreferenceKey(), 0) == 0;
}

void AudioBase::SetActive(bool active) {
    if (active == activeAudio) return;
    PlayerPrefsTool::SetInt(PreferenceKey(), active ? 0 : 1);
    activeAudio = active;
}

void AudioBase::SetVolumeToMax() {
    volume = maxVolume;
    ApplyVolume();
}

void AudioBase::SetVolume(float v) {
    volume = std::min(v, maxVolume);
    ApplyVolume();
}

void AudioBase::ApplyVolume() {
    // Without a source the volume is only remembered in the field.
    if (audioSource) audioSource->SetVolume(volume);
}

const AudioConfig::Audio* AudioBase::Playable(int id) const {
    return activeAudio ? audioConfig->Find(id) : nullptr;
}

std::shared_ptr<engine::AudioClip> AudioBase::LoadClip(const std::string& path,
                                                       const std::string& missing) const {
    auto clip = AssetsLoader::Load<engine::AudioClip>(path);
    // The failure is logged, yet the null clip is still returned, so callers must test it.
    if (!clip) engine::Log::Error(missing + path);
    return clip;
}
