#pragma once
// Showcase models: a character body (the child "KBody", built from the actor
// body's template) that loops one animation with the face and mouth of the same
// name. EmojiAnimatorControl also loops the envy effect beside it;
// FaceToAnimatorControl turns the body from side to side instead of looping a
// clip. They are placed as template objects; nothing else calls them.
#include <glm/vec3.hpp>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}
class KActorFaceHandler;

class AnimatorControl : public engine::Component {
  public:
    engine::Ref<engine::Animator> mainAnimator;
    std::string mainAnimatorName;  // set on the template: the state to loop
    float duration = 0.0f;         // seconds between two plays
    engine::Ref<KActorFaceHandler> kActorFaceHandler;

    // Face and mouth named mainAnimatorName in upper case, then the state from its start.
    virtual void PlayAnimation();

  protected:
    void Awake() override;
    // Plays at once, then every duration seconds while enabled.
    void OnEnable() override;
    void Update() override;

  private:
    float sincePlayed_ = 0.0f;
};

class EmojiAnimatorControl : public AnimatorControl {
  public:
    engine::Ref<engine::GameObject> effectGameobject;
    engine::Ref<engine::Animator> effectAnimator;

    void PlayAnimation() override;

  protected:
    void Awake() override;
};

class FaceToAnimatorControl : public AnimatorControl {
  public:
    glm::vec3 angle{0.0f, 40.0f, 0.0f};  // local Euler angles, degrees
    engine::Ref<engine::GameObject> actor;
    bool rotate = true;

    // Turns the body to -angle, then to angle on the next play, and so on.
    void PlayAnimation() override;

  protected:
    void Awake() override;

  private:
    engine::Tween turn_;
};
