#pragma once
// The sounds the creation screen's controller plays and stops: the effects of
// taps and drops, the music of editing and running, and every sound and voice
// clip a story plays. The app hands in the framework's players; tests hand in
// a recorder, and a screen without sound the silent form.
#include <functional>
#include <memory>

class IStageSounds {
  public:
    virtual ~IStageSounds() = default;

    // A sound effect at pitch 1; it cuts the effect playing.
    virtual void PlayEffect(int id) = 0;
    virtual bool IsEffectPlaying(int id) const = 0;
    virtual void StopEffects() = 0;
    // A sound of its own beside the effects; finished runs once it has played
    // to its end. A player that cannot tell the end plays it as an effect and
    // runs finished at once.
    virtual void PlaySound(int id, std::function<void()> finished) {
        PlayEffect(id);
        if (finished) finished();
    }
    // Every playing sound and recorded voice.
    virtual void StopSounds() = 0;
    // The editing track resumes where it stopped; the running track starts over.
    virtual void MusicToEditing() = 0;
    virtual void MusicToRunning() = 0;
    virtual void PauseMusic() = 0;
    virtual void UnPauseMusic() = 0;
};

// Silence: nothing plays and nothing is playing.
class NullStageSounds : public IStageSounds {
  public:
    void PlayEffect(int) override {}
    bool IsEffectPlaying(int) const override { return false; }
    void StopEffects() override {}
    void StopSounds() override {}
    void MusicToEditing() override {}
    void MusicToRunning() override {}
    void PauseMusic() override {}
    void UnPauseMusic() override {}
};

// The app's effect, music and sound players.
class FrameworkStageSounds : public IStageSounds {
  public:
    void PlayEffect(int id) override;
    bool IsEffectPlaying(int id) const override;
    void StopEffects() override;
    // Through the sound player; finished at once when the sound cannot play.
    void PlaySound(int id, std::function<void()> finished) override;
    void StopSounds() override;
    void MusicToEditing() override;
    void MusicToRunning() override;
    void PauseMusic() override;
    void UnPauseMusic() override;
};
