#pragma once
// The pointing finger of a drag step: it appears on the start spot, presses
// ("down"), glides to the end spot, lifts ("up"), disappears and starts over,
// about every 3.2 seconds, while its object is shown. Hidden, it stops where
// it is; shown again, it starts over from the start spot.
//
// Positions are layout positions in the mask's spot holder. The press and
// the lift are the finger's animator states; the picture also dips a little,
// so the press shows without any clip.
#include <glm/vec3.hpp>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace lessons {

class GuideFingerAnim : public engine::Component {
  public:
    static constexpr double PRESS_SECONDS = 1.0;
    static constexpr double LIFT_SECONDS = 1.2;

    glm::vec3 fromPos{0.0f};
    glm::vec3 toPos{0.0f};
    float duration = 0.5f;
    engine::Ref<engine::Animator> animator;

    // Where the stroke stands: for tests and for the lesson's own checks.
    enum class Phase { Waiting, Pressed, Gliding, Lifted, Away };
    Phase phase() const { return phase_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void MoveTo();
    void WaitAndMove();
    engine::Image* Picture() const;
    void Play(const char* state);

    Phase phase_ = Phase::Waiting;
    double left_ = 0.0;  // game seconds left in the current phase
    engine::Tween glide_;
};

// The finger's object as the lesson's template builds it.
engine::GameObject* MakeGuideFinger(engine::Transform* parent);

}  // namespace lessons
