/*
 * Scales, turns and copies the selected actor through three handles that act on it at once, while
 * the panel keeps itself over the actor on the screen. The panel and the slider take the current
 * actor when they are enabled, the rotate handle when it is pressed. LateUpdate polls the held
 * flags of the slider and the rotate handle to decide whether to stay put, hide parts or follow
 * the actor.
 */
#include "creation/screen/interaction/interaction_panel.h"

#include <glm/gtc/quaternion.hpp>

#include "creation/screen/k_components.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/scene/camera_manager.h"

namespace {

void PlaySound(int id) {
    if (AudioEffectController* sounds = AudioEffectController::instance()) sounds->Play(id, 1.0f);
}

KActor* CurrentActor() {
    IGameController* controller = IGameController::Current();
    return controller ? controller->GetCurrentKActor() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    // LateUpdate calls this every frame, so the state is compared first and SetActive runs only on
    // a change.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// ---- the scale handle ----

void ScaleHandler::Awake() {
    Slider::Awake();
    // The child's name must match the one given in the template. Without it the arrow stays as it
    // was, and each use checks for null.
    if (handleRect)
        if (engine::Transform* found = handleRect->Find("Arrow")) arrow = found->gameObject();
    if (arrow) arrow->SetActive(false);
}

void ScaleHandler::OnEnable() {
    Slider::OnEnable();
    target = CurrentActor();
    if (!target) return;
    isPointerDown = false;
    if (arrow) arrow->SetActive(false);
    InitSliderValue();
}

void ScaleHandler::InitSliderValue() {
    KActorRaycasterHandler* touch = target ? target->GetRaycasterHandler() : nullptr;
    minValue = MIN_SCALE;
    maxValue = MAX_SCALE;
    // Set without notifying, so that reading the actor's scale does not count as a change by the
    // user. The x component stands for all three axes because OnDrag writes them equal; with no
    // actor or touch handler the value is 1.
    SetValueWithoutNotify(touch ? touch->originScale.x : 1.0f);
}

void ScaleHandler::OnPointerDown(engine::PointerEventData& e) {
    // The base class goes first because it may move the value to the pressed spot; InitSliderValue
    // then puts back the actor's own scale.
    Slider::OnPointerDown(e);
    if (arrow) arrow->SetActive(true);
    isPointerDown = true;
    InitSliderValue();  // a press alone changes nothing
    PlaySound(GRAB_SOUND);
}

void ScaleHandler::OnDrag(engine::PointerEventData& e) {
    Slider::OnDrag(e);
    KActor* actor = target.get();
    KActorRaycasterHandler* touch = actor ? actor->GetRaycasterHandler() : nullptr;
    if (!touch) return;
    // One value fills all three axes, so 1.2 becomes (1.2, 1.2, 1.2) and the proportions stay.
    touch->originScale = glm::vec3(value());
    KActorController& stacks = KActorController::Instance();
    // The new scale is stored in either case, but is applied through the controller only when the
    // actor is not reported as grabbed in a parent.
    if (!stacks.BeingGrabInParent(actor)) stacks.SetPerformScale(actor);
}

void ScaleHandler::OnPointerUp(engine::PointerEventData& e) {
    Slider::OnPointerUp(e);
    if (arrow) arrow->SetActive(false);
    isPointerDown = false;
}

// ---- the rotate handle ----

void RotateHandler::OnPointerDown(engine::PointerEventData&) {
    KActor* actor = CurrentActor();
    // Without an actor the flag stays false, so the drags that follow are ignored.
    if (!actor) return;
    isDragging = true;
    target = actor;
    SetShown(rotateBar.get(), true);
    if (rotateHandleImage) rotateHandleImage->SetEnabled(false);
    PlaySound(GRAB_SOUND);
}

void RotateHandler::DragHandler(const engine::PointerEventData& e) {
    if (!isDragging || !target) return;
    // Turning about the vertical axis before the rest is lowering the y angle.
    engine::Transform& t = target->transform();
    // Multiplying from the left turns the actor about its parent's vertical axis, however it is
    // tilted itself. A drag of 90 pixels to the right turns it by -90 degrees.
    t.SetLocalRotation(glm::angleAxis(glm::radians(-e.delta.x), glm::vec3(0.0f, 1.0f, 0.0f)) *
                       t.localRotation());
}

void RotateHandler::OnPointerUp(engine::PointerEventData&) {
    isDragging = false;
    SetShown(rotateBar.get(), false);
    if (rotateHandleImage) rotateHandleImage->SetEnabled(true);
}

// ---- the copy button ----

void CopyHandler::ClickHandler() {
    if (IGameController* controller = IGameController::Current()) controller->CopyKActor();
}

// ---- the panel ----

void InteractionPanel::Awake() {
    rect = engine::RectTransform::Of(*gameObject());
    wsCanvas = KComponents::GetInstance()->GetWSCanvas();
    if (!ScreenTool::IsTablet() && rect) rect->SetLocalScale(rect->localScale() * PHONE_SCALE);
}

void InteractionPanel::OnEnable() { kActor = CurrentActor(); }

void InteractionPanel::OnDisable() {
    // Moved out of view as well, so that the next show does not start at the old actor's place
    // before LateUpdate has run.
    Disable();
    kActor = nullptr;
}

void InteractionPanel::Disable() {
    if (!rect) return;
    const float k = wsCanvas ? wsCanvas->scaleFactor() : 1.0f;
    // Pixels are divided by the canvas scale to get canvas units. On a screen 1920 wide at scale
    // 2, x becomes 960, while the right edge lies 480 from the centre.
    rect->SetAnchoredPosition({engine::Screen::width() / k, 0.0f});
}

void InteractionPanel::SetRotateAndCopyButtonActive(bool active) {
    if (rotateHandler) SetShown(rotateHandler->gameObject(), active);
    if (copyHandler) SetShown(copyHandler->gameObject(), active);
}

void InteractionPanel::LateUpdate() {
    if (!kActor) {
        Disable();
        return;
    }
    if (scaleHandler && scaleHandler->IsPointerDown()) {
        SetRotateAndCopyButtonActive(false);
        // Returning before the position is set keeps the slider still under the finger while the
        // actor changes size.
        return;
    }
    if (rotateHandler && rotateHandler->IsDragging()) {
        // Only the inner panel is hidden; the rotate handle lies outside it and goes on receiving
        // the drag.
        SetShown(panel.get(), false);
        return;
    }
    // Reached when neither handle is held, so this undoes what either gesture has hidden.
    SetShown(panel.get(), true);
    SetRotateAndCopyButtonActive(true);
    engine::Camera* camera = Zorvat::CameraManager::CameraManager::GetInstance()->sceneCamera();
    if (!camera || !rect) return;
    const glm::vec3 s = camera->WorldToScreenPoint(kActor->GetCenterPoint());
    const float k = wsCanvas ? wsCanvas->scaleFactor() : 1.0f;
    // The panel is anchored at the centre, so half the screen is taken off before scaling: x 1200
    // on a 1920 screen at scale 2 gives 120.
    rect->SetAnchoredPosition(
        {(s.x - engine::Screen::width() / 2.0f) / k, (s.y - engine::Screen::height() / 2.0f) / k});
}
