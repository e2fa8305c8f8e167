/*
 * Runs the life of a focus panel from Init to its own destruction. Init stores the target and the
 * callback and keeps the running show in running_; Confirm replaces that task with the closing
 * one, while Cancel drops it and closes at once. The locks taken in AnimateShow are released in
 * AnimateHide and ConfirmHandle, or together in CancelHandle, so a lock added to the show needs
 * its release on both ways out.
 */
#include "creation/screen/focus/focus_panel.h"

#include "creation/controller/game_controller.h"
#include "creation/screen/focus/spotlight_mask.h"
#include "creation/screen/k_components.h"
#include "creation/screen/play/play_controls.h"
#include "creation/screen/wait_real_time.h"
#include "engine/animation/tween.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"

namespace {

void SetShown(const engine::RectRef& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

}  // namespace

// The cast gives null when the current controller is of another kind, which is why each later use
// of controller is checked. The buttons stay hidden until Open.
void FocusPanel::Awake() {
    controller = dynamic_cast<GameController*>(IGameController::Current());
    gameObject()->SetActive(true);
    SetShown(ConfirmButton, false);
    SetShown(CancelButton, false);
    if (spotlightMask) spotlightMask->gameObject()->SetActive(false);
    AdaptiveUI();
}

void FocusPanel::AdaptiveUI() {
    if (!ScreenTool::IsTablet())
        for (const engine::RectRef* button : {&ConfirmButton, &CancelButton})
            if (*button) (*button)->SetLocalScale((*button)->localScale() * 1.2f);
    engine::Canvas* canvas = KComponents::GetInstance()->GetWSCanvas();
    RightPanel* rightPanel = KComponents::GetInstance()->GetRightPanel();
    if (!ConfirmButton || !canvas) return;
    engine::RectTransform* canvasRect = engine::RectTransform::Of(*canvas->gameObject());
    const float rightWidth = rightPanel ? rightPanel->GetSize().x : 0.0f;
    // Measured from the canvas's left edge: with a canvas 1920 wide, a right panel of 600 and a
    // button of 110, x is 1920 - 600 - 32 - 110 = 1178.
    ConfirmButton->SetAnchoredPositionX(canvasRect->rect().width - rightWidth - 32.0f -
                                        ConfirmButton->rect().width);
}

void FocusPanel::SetUIMaterialAlphaImmediate(float alpha) {
    if (UIMaterial) UIMaterial->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

void FocusPanel::SetUIMaterialAlpha(float alpha, float duration, std::function<void()> callBack) {
    if (!UIMaterial) {
        // With nothing to fade the callback still runs, at once, because ConfirmHandle leaves the
        // unlocking and the destruction to it.
        if (callBack) callBack();
        return;
    }
    // The tween's functions share ownership of the material, and the link ties the tween to the
    // panel.
    std::shared_ptr<engine::Material> material = UIMaterial;
    engine::Tween fade =
        engine::Tweens::Fade([material] { return material->GetColor(); },
                             [material](glm::vec4 c) { material->SetColor(c); }, alpha, duration)
            .SetUnscaled()
            .SetLink(this);
    if (callBack) fade.OnComplete(std::move(callBack));
}

void FocusPanel::Init(KActor& actor, PickCallback callBack) {
    target = &actor;
    closeCallBack = std::move(callBack);
    running_.emplace(Open());
}

engine::Task<> FocusPanel::Open() {
    // Setup comes first, so a derived panel has read its target before anything shows. The buttons
    // are then active at alpha 0 and can already be tapped.
    Setup();
    SetUIMaterialAlphaImmediate(0.0f);
    SetShown(ConfirmButton, true);
    SetShown(CancelButton, true);
    co_await AnimateShow();
}

engine::Task<> FocusPanel::AnimateShow() {
    if (controller) {
        controller->SetStageInteractable(false);
        controller->SetMaterialLibInteractable(false);
    }
    if (IGameController* current = IGameController::Current())
        if (KScene* scene = current->GetCurrentKScene()) scene->SetKActorsDraggable(false);
    if (spotlightMask && target) {
        spotlightMask->gameObject()->SetActive(true);
        if (spotlightMask->circleMask) spotlightMask->circleMask->gameObject()->SetActive(true);
        co_await spotlightMask->FocusKActorAsync(*target);
    }
    // The block editor is locked only after the spotlight has reached the actor, unlike the stage
    // and the material library, which are locked before it moves.
    if (controller) controller->SetZodurInteractable(false);
    co_await WaitRealTime(0.2f);
}

engine::Task<> FocusPanel::AnimateHide() {
    if (controller) {
        controller->SetZodurInteractable(true);
        controller->SetMaterialLibInteractable(true);
    }
    if (spotlightMask) spotlightMask->gameObject()->SetActive(false);
    co_await WaitRealTime(0.2f);
}

void FocusPanel::Confirm() {
    // The first tap decides; a second one, on either button, would otherwise answer the callback
    // twice.
    if (closing_) return;
    closing_ = true;
    running_.emplace(ConfirmHandle());  // ends the show where it was
}

void FocusPanel::Cancel() {
    if (closing_) return;
    closing_ = true;
    // The show is dropped before CancelHandle, so it cannot resume and lock the screen again after
    // the unlocking.
    running_.reset();
    CancelHandle();
}

engine::Task<> FocusPanel::ConfirmHandle() {
    co_await AnimateHide();
    engine::Ref<FocusPanel> self = this;
    engine::Ref<GameController> unlock = controller;
    // The stage stays locked until the buttons have faded, about 0.4 seconds after the hide began
    // (0.2 waiting, 0.2 fading). The callback outlasts this coroutine, so it holds checked
    // references instead of using this.
    SetUIMaterialAlpha(0.0f, 0.2f, [self, unlock] {
        if (IGameController* current = IGameController::Current())
            if (KScene* scene = current->GetCurrentKScene()) scene->SetKActorsDraggable(true);
        if (unlock) unlock->SetStageInteractable(true);
        if (self) engine::Destroy(self->gameObject());
    });
}

// Does everything in one call without a fade, and destroys the object last because the lines
// before it still use the members.
void FocusPanel::CancelHandle() {
    if (controller) {
        controller->SetStageInteractable(true);
        controller->SetMaterialLibInteractable(true);
    }
    if (spotlightMask) spotlightMask->gameObject()->SetActive(false);
    if (IGameController* current = IGameController::Current())
        if (KScene* scene = current->GetCurrentKScene()) scene->SetKActorsDraggable(true);
    if (controller) controller->SetZodurInteractable(true);
    engine::Destroy(gameObject());
}
