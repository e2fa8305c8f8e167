/*
 * Builds the wait clock and takes it through its life: set to the seconds, faded in, run down,
 * faded out and destroyed. Each stage starts the next from a tween's completion, and these
 * callbacks check a Ref because the clock can be destroyed halfway. The holder makes a clock when
 * it has none and otherwise restarts the one it has. Placement goes from the stage camera's screen
 * point to the parent's local coordinates.
 */
#include "editor/debugger/time_counter_panel.h"

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_tweens.h"
#include "framework/helpers/screen_tool.h"

namespace Zodur {

void TimeCounterPanelComponent::Awake() {
    // Transparent from the outset, so nothing flashes up before the fade in.
    if (group) group->alpha = 0.0f;
    if (!ScreenTool::IsTablet()) transform().SetLocalScale(transform().localScale() * PHONE_SCALE);
}

void TimeCounterPanelComponent::Show(int seconds, const glm::vec3& worldPoint) {
    Init(seconds, worldPoint);
    // With no group there is nothing to fade, so the countdown starts at once.
    if (!group) return Play();
    engine::Ref<TimeCounterPanelComponent> self(this);
    group->alpha = 0.0f;
    engine::UITweens::Fade(*group, 1.0f, APPEAR_TIME)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->Play();
        });
}

void TimeCounterPanelComponent::Init(int seconds, const glm::vec3& worldPoint) {
    waitTime_ = seconds;
    // Three seconds fill 0.75 of the circle and give an angle of 270 degrees, with the hand set to
    // -270.
    if (circle) circle->fillAmount = seconds * 0.25f;
    fillAngle_ = seconds * 0.25f * 360.0f;
    if (engine::GameObject* hand = pointer.get()) {
        glm::vec3 angles = hand->transform().localEulerAngles();
        angles.z = -fillAngle_;
        hand->transform().SetLocalEulerAngles(angles);
    }
    SetPosition(worldPoint);
}

void TimeCounterPanelComponent::SetPosition(const glm::vec3& worldPoint) {
    engine::Camera* stage = engine::Camera::main();
    auto* rect = engine::RectTransform::Of(*gameObject());
    auto* parent = transform().parent();
    auto* parentRect = parent ? engine::RectTransform::Of(*parent->gameObject()) : nullptr;
    // When a camera or rect is missing, or the conversion below fails, the clock stays where it
    // was.
    if (!stage || !rect || !parentRect) return;
    glm::vec3 p = stage->WorldToScreenPoint(worldPoint);
    glm::vec2 q;
    // Two cameras are involved: the stage's gave the screen point, while the one that draws this
    // canvas turns it into a local point.
    if (!engine::rect_utility::ScreenPointToLocalPointInRectangle(
            *parentRect, {p.x, p.y}, engine::rect_utility::CameraOf(*gameObject()), q))
        return;
    float f = ScreenTool::IsTablet() ? 1.0f : PHONE_SCALE;
    // The anchored position counts from the anchors (the parent's centre).
    rect->SetAnchoredPosition({q.x * f, (KACTOR_TOP_OFFESET + rect->height() * 0.5f + q.y) * f});
}

void TimeCounterPanelComponent::Play() {
    if (circle) engine::UITweens::FillAmount(*circle, 0.0f, static_cast<float>(waitTime_));
    engine::GameObject* hand = pointer.get();
    // The hand's tween is what ends the countdown, so without a hand the clock goes straight to
    // hiding.
    if (!hand) return Hide();
    engine::Ref<TimeCounterPanelComponent> self(this);
    // The turn is relative: a hand at -270 turned by +270 ends upright at 0.
    engine::Tweens::RotateLocal(hand->transform(), {0.0f, 0.0f, fillAngle_},
                                static_cast<float>(waitTime_), engine::RotateMode::Full)
        .SetRelative()
        .OnComplete([self] {
            if (self) self->Hide();
        });
}

void TimeCounterPanelComponent::Hide() {
    engine::GameObject* object = gameObject();
    if (!group) return engine::Destroy(object);
    // Holds the object, not the component, since the whole object is destroyed when the fade ends.
    engine::Ref<engine::GameObject> ref(object);
    engine::UITweens::Fade(*group, 0.0f, DISAPPEAR_TIME)
        .SetEase(engine::Ease::Linear)
        .OnComplete([ref] {
            if (ref) engine::Destroy(ref.get());
        });
}

void TimeCounterPanel::Show(int seconds, const glm::vec3& worldPoint, engine::Transform& canvas) {
    // A clock that has destroyed itself leaves this reference empty, so the next wait makes a new
    // one.
    if (!clock_) {
        engine::GameObject* object = MakeTimeCounterPanel();
        object->transform().SetParent(&canvas, false);
        clock_ = object->GetComponent<TimeCounterPanelComponent>();
    }
    if (clock_) clock_->Show(seconds, worldPoint);
}

// Removes the clock at once, with no fade, and is harmless when there is none.
void TimeCounterPanel::Hide() {
    if (TimeCounterPanelComponent* clock = clock_.get()) engine::Destroy(clock->gameObject());
    clock_ = nullptr;
}

engine::GameObject* MakeTimeCounterPanel() {
    using engine::GameObject;
    GameObject* o = GameObject::Create<engine::RectTransform>("TimeCounterPanel");
    // Kept inactive until its references are set, because Awake reads group to make the clock
    // transparent.
    o->SetActive(false);
    engine::RectTransform::Of(*o)->SetSizeDelta({72, 72});
    auto* group = o->AddComponent<engine::CanvasGroup>();
    // Raycasts are off here and on each image, so the clock does not take taps meant for what lies
    // below.
    group->blocksRaycasts = false;
    auto* face = o->AddComponent<engine::Image>();
    face->color = {1.0f, 1.0f, 1.0f, 0.95f};
    face->raycastTarget = false;
    GameObject* fill = GameObject::Create<engine::RectTransform>("Circle");
    fill->transform().SetParent(&o->transform(), false);
    auto* fillRect = engine::RectTransform::Of(*fill);
    fillRect->SetAnchors({0, 0}, {1, 1});
    // Stretched to the parent less 8 each way: 64 by 64 inside 72, a margin of 4 all round.
    fillRect->SetSizeDelta({-8, -8});
    auto* circle = fill->AddComponent<engine::Image>();
    circle->color = {0.3f, 0.7f, 0.95f, 1.0f};
    circle->type = engine::Image::Type::Filled;
    circle->fillMethod = engine::draw2d::FillMethod::Radial360;
    circle->fillOrigin = engine::draw2d::FillOrigin::Top;
    circle->raycastTarget = false;
    GameObject* hand = GameObject::Create<engine::RectTransform>("Pointer");
    hand->transform().SetParent(&o->transform(), false);
    auto* handRect = engine::RectTransform::Of(*hand);
    // The pivot at the bottom centre makes the hand turn about the middle of the clock; its 30
    // units stay inside the radius of 36.
    handRect->SetPivot({0.5f, 0.0f});
    handRect->SetSizeDelta({4, 30});
    auto* handImage = hand->AddComponent<engine::Image>();
    handImage->color = {0.2f, 0.25f, 0.35f, 1.0f};
    handImage->raycastTarget = false;
    auto* clock = o->AddComponent<TimeCounterPanelComponent>();
    clock->circle = circle;
    clock->pointer = hand;
    clock->group = group;
    o->SetActive(true);
    return o;
}

}  // namespace Zodur
