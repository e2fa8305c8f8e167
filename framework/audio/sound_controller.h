#pragma once
// Any number of sounds at once, each on its own source under an instance id:
// sounds by name or id, ready clips and recorded voices. A sound's end is
// timed by the timer service's real-time wait for the clip's length.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/timing/routine.h"
#include "framework/audio/audio_base.h"
#include "framework/core/cancel_token.h"

class SoundController : public AudioBase {
  public:
    enum class SoundType { RECORD = 0, OTHERS = 1 };

    struct AudioTaskData {
        engine::Ref<engine::AudioSource> audio;
        CancelTokenPtr tokenSource;
        SoundType type = SoundType::OTHERS;
    };

    using Callback = std::function<void()>;

    // The cached player, kept in the running engine.
    static engine::Ref<SoundController>& soundController() {
        return framework::InstanceSlot<SoundController>();
    }
    static SoundController* instance() { return Instance(soundController()); }

    std::map<std::string, AudioTaskData> playingAudioDic;

    // The sound whose table entry has that clip name; none when sounds are off or there is
    // no such entry. Returns the instance id.
    std::optional<std::string> Play(const std::string& name);
    // The sound of table entry id; callback runs once it has played to its end.
    std::optional<std::string> Play(int id, Callback callback);
    std::optional<std::string> LoadAndPlay(const std::string& path, Callback callback);
    // A ready clip, whatever the switch.
    std::string Play(std::shared_ptr<engine::AudioClip> clip);
    // A recorded voice under the caller's id, whatever the switch.
    void PlayRecord(const std::string& instanceId, std::shared_ptr<engine::AudioClip> clip,
                    Callback callback);
    // Plays under instanceId, first stopping a sound already playing under it.
    void Play(const std::string& instanceId, std::shared_ptr<engine::AudioClip> clip, float pitch,
              SoundType type, Callback callback);

    // Stops every sound; no end callback runs.
    void Stop();
    void Stop(const std::string& id);
    int GetRecordCount() const;
    // Seconds of the clip of table entry id; 0 when the clip is missing.
    float GetAudioLength(int id) const;

    // Reads the WAV file at path on a later frame and hands its clip to onFinish; a
    // failure is logged and onFinish is not called.
    void LoadLocalAudio(const std::string& path,
                        std::function<void(std::shared_ptr<engine::AudioClip>)> onFinish);

  protected:
    const char* ClassName() const override { return "SoundController"; }
    void Update() override;

  private:
    struct LocalLoad {
        std::string path;
        std::function<void(std::shared_ptr<engine::AudioClip>)> onFinish;
        long frameRequested = 0;
    };

    engine::Task<> WaitForEnd(std::string instanceId, double seconds, CancelTokenPtr token,
                              Callback callback);
    void Finish(const std::string& instanceId, const CancelTokenPtr& token);
    static void StopAndDestroy(AudioTaskData& data);
    void RunLocalLoad(const LocalLoad& load);

    std::vector<LocalLoad> localLoads_;
};
