#pragma once
// A particle system's timing, driven by game time: it plays for its duration
// (again and again when it loops), and what it emitted lives on for the
// start lifetime. Nothing is drawn.
#include "engine/core/object.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetimeMultiplier = 5.0f;  // seconds a particle lives
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;  // plays whenever its object becomes active
    };
    MainModule main;

    void Play();
    // Stops emitting and clears what was emitted.
    void Stop();
    // From Play until Stop, or until the last particle of a non-looping run has died.
    bool isPlaying() const { return playing_; }
    // Seconds into the current cycle (0..duration).
    float time() const { return time_; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    bool playing_ = false;
    float time_ = 0.0f;
    float elapsed_ = 0.0f;  // since Play
};

}  // namespace engine
