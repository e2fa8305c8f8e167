/*
 * Builds the pointing finger and runs its endless stroke as a small state machine. Update counts
 * left_ down in game time and steps from Waiting through Pressed, Gliding, Lifted and Away back to
 * Pressed. The end of the glide is the exception: the tween reports it through WaitAndMove. The
 * positions are read anew in each stroke, so a change to them shows from the next press or glide
 * on.
 */
#include "lessons/guide/guide_finger_anim.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/screen_widgets.h"

namespace lessons {

namespace {

constexpr float PRESSED_SCALE = 0.85f;

}  // namespace

engine::GameObject* MakeGuideFinger(engine::Transform* parent) {
    engine::RectTransform* root =
        screen_widgets::Rect("Finger", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* o = root->gameObject();
    // Starts hidden, so no stroke runs before the object is shown and fromPos and toPos can be set
    // first.
    o->SetActive(false);
    // The hand's fingertip is the top-left corner of its picture, at the object's point.
    engine::RectTransform* hand =
        screen_widgets::Rect("Hand", root, {0.5f, 0.5f}, {0, 0}, {96, 96});
    // On the 96 unit picture this puts the pivot 19.2 units from the left and 86.4 from the
    // bottom, and that point lies on the root's position.
    hand->SetPivot({0.2f, 0.9f});
    hand->SetAnchoredPosition({0, 0});
    engine::Image* picture = screen_widgets::Paint(hand, screen_widgets::WHITE, false);
    picture->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Guide/finger");
    auto* animator = hand->gameObject()->AddComponent<engine::Animator>(
        engine::AnimatorController::Load("Animators/Guide/Finger"));
    (void)animator;
    o->AddComponent<GuideFingerAnim>();
    return o;
}

void GuideFingerAnim::Awake() {
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void GuideFingerAnim::OnEnable() {
    phase_ = Phase::Waiting;  // MoveTo at the end of this frame
}

void GuideFingerAnim::OnDisable() {
    // Without this a glide under way could go on moving the hidden finger and report its end into
    // a later stroke.
    glide_.Kill();
    phase_ = Phase::Waiting;
}

// The image sits beside the animator on the hand; without an animator the finger's own object is
// asked instead.
engine::Image* GuideFingerAnim::Picture() const {
    engine::GameObject* holder = animator ? animator->gameObject() : gameObject();
    return holder->GetComponent<engine::Image>();
}

void GuideFingerAnim::Play(const char* state) {
    if (animator) animator->Play(state);
    if (engine::Image* picture = Picture())
        picture->transform().SetLocalScale(
            glm::vec3(std::string_view(state) == "down" ? PRESSED_SCALE : 1.0f));
}

void GuideFingerAnim::MoveTo() {
    auto* rect = engine::RectTransform::Of(*gameObject());
    rect->SetAnchoredPosition(glm::vec2(fromPos));
    // The last stroke ended with the picture switched off, or the finger was hidden while it was
    // off.
    if (engine::Image* picture = Picture()) picture->SetEnabled(true);
    Play("down");
    phase_ = Phase::Pressed;
    left_ = PRESS_SECONDS;
}

void GuideFingerAnim::WaitAndMove() {
    Play("up");
    phase_ = Phase::Lifted;
    left_ = LIFT_SECONDS;
}

void GuideFingerAnim::Update() {
    const double dt = engine::Engine::Current().time().deltaTime;
    switch (phase_) {
        case Phase::Waiting:
            MoveTo();
            return;
        case Phase::Pressed:
            // Time past zero is dropped, not carried over: with frames of 0.4 s, 1.0 falls to 0.6,
            // 0.2 and -0.2, so the glide starts on the third frame.
            if ((left_ -= dt) > 0.0) return;
            phase_ = Phase::Gliding;
            glide_ = engine::Tweens::MoveLocal(transform(), toPos, duration)
                         .SetLink(gameObject())
                         .OnComplete([self = engine::Ref<GuideFingerAnim>(this)] {
                             if (self && self->gameObject()->activeInHierarchy())
                                 self->WaitAndMove();
                         });
            return;
        case Phase::Gliding:
            return;
        case Phase::Lifted:
            if ((left_ -= dt) > 0.0) return;
            // Only the picture goes: deactivating the object would run OnDisable and reset the
            // stroke. With the default duration a round takes 1.0 + 0.5 + 1.2 + 0.5 = 3.2 s.
            if (engine::Image* picture = Picture()) picture->SetEnabled(false);
            phase_ = Phase::Away;
            left_ = duration;
            return;
        case Phase::Away:
            if ((left_ -= dt) > 0.0) return;
            MoveTo();
            return;
    }
}

}  // namespace lessons
