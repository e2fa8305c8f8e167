#pragma once
// One looping background-music track: the current id, the play position of
// the editing track kept while other tracks play, and volume fades.
#include <optional>

#include "engine/animation/tween.h"
#include "framework/audio/audio_base.h"

class BGMController : public AudioBase {
  public:
    // The cached player, kept in the running engine.
    static engine::Ref<BGMController>& bgmController() {
        return framework::InstanceSlot<BGMController>();
    }
    static BGMController* instance() { return Instance(bgmController()); }

    std::optional<engine::Tween> tweener;  // the fade started since the volume was last set
    float editingBgmProgress = 0.0f;       // seconds into the editing track
    int currentBgmId = 0;                  // 0: none
    int defaultEditingBgm = 1002;
    static constexpr int kRunningBgm = 1003;

    // Switches to id from its start unless id is already current.
    void Play(int id);
    // Plays id from progress seconds; saves the editing track's position when it was current.
    void Play(int id, float progress);
    // The editing track, from where it was left.
    void EnterEditing();
    // The running track; the editing track will start from its beginning afterwards.
    void EnterRunning();
    void Stop();
    void Pause();
    void UnPause();

    void SetActive(bool active) override;
    // Kills a fade, then at most the maximum.
    void SetVolume(float volume) override;
    using AudioBase::SetVolumeToMax;
    // linear: fades up over FADE_OUT_TIME unless a fade was started since the volume was
    // last set; otherwise jumps to the maximum.
    void SetVolumeToMax(bool linear);

  protected:
    const char* ClassName() const override { return "BGMController"; }
    void Awake() override;

  private:
    void KillFade();
    void SaveEditingPosition();
};
