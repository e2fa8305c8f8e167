#pragma once
// The common part of the three sound players, which live on the persistent
// "DontDestroy" object: the shared audio table, the on/off switch kept in the
// preference "Setting_<class name>Active" (0 or absent = on), and the volume.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/audio/audio_config.h"
#include "framework/core/singleton.h"

class AudioBase : public engine::Component {
  public:
    static constexpr float RECORD_VOLUME = 0.1f;  // music volume while a recorded voice plays
    static constexpr float FADE_OUT_TIME = 1.0f;  // seconds of a music fade

    float maxVolume = 1.0f;
    float volume = 1.0f;
    bool activeAudio = true;
    std::shared_ptr<AudioConfig> audioConfig;
    engine::Ref<engine::AudioSource> audioSource;  // none for players without a single source

    // Writes the preference and the switch when it changes.
    virtual void SetActive(bool active);
    virtual void SetVolumeToMax();
    virtual void SetVolume(float volume);

    // "Setting_<class name>Active"
    std::string PreferenceKey() const;

    // A new T on the "DontDestroy" object, which is made (and kept across scene
    // loads) when missing.
    template <class T>
    static T* GetSingleton() {
        engine::GameObject* holder = engine::GameObject::Find("DontDestroy");
        if (!holder) {
            holder = engine::GameObject::Create("DontDestroy");
            engine::Scenes().DontDestroyOnLoad(holder);
        }
        return holder->AddComponent<T>();
    }

  protected:
    // The class name the preference is keyed by.
    virtual const char* ClassName() const = 0;
    // The creation step: takes the table and reads the switch.
    void Awake() override;
    // The entry of id when the switch is on and the table has it; else null.
    const AudioConfig::Audio* Playable(int id) const;
    // The clip at path; logs `missing` followed by the path when there is none.
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path,
                                                const std::string& missing) const;
    void ApplyVolume();

    // The cached player, made again when absent or destroyed.
    template <class T>
    static T* Instance(engine::Ref<T>& cache) {
        T* player = cache.get();
        if (!player || player->IsDestroyed()) {
            player = GetSingleton<T>();
            cache = player;
        }
        return player;
    }
};
