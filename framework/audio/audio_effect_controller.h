#pragma once
// Short interface sounds on one source: a new effect cuts the one playing.
#include "framework/audio/audio_base.h"

class AudioEffectController : public AudioBase {
  public:
    // The cached player, kept in the running engine.
    static engine::Ref<AudioEffectController>& audioEffectController() {
        return framework::InstanceSlot<AudioEffectController>();
    }
    static AudioEffectController* instance() { return Instance(audioEffectController()); }

    // Nothing when effects are off or id is not in the table.
    void Play(int id, float pitch = 1.0f);
    void Stop();
    // Whether the source is playing the clip of table entry id.
    bool IsPlaying(int id) const;

  protected:
    const char* ClassName() const override { return "AudioEffectController"; }
    void Awake() override;
};
