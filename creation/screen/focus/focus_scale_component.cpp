/*
 * Lets a slider change the target actor's scale live and turns the final value into the text a
 * block stores. Setup remembers the starting scale, OnDrag writes each new value to the actor as a
 * preview, and CloseHandle puts the starting scale back on confirm, cancel and destruction alike.
 * The choice therefore leaves only through closeCallBack. The handle and the fill are drawn from
 * the same fraction of the range, and the panel fades the slider beside the buttons.
 */
#include "creation/screen/focus/focus_scale_component.h"

#include <charconv>

#include "creation/controller/game_controller.h"
#include "creation/screen/focus/spotlight_mask.h"
#include "creation/screen/wait_real_time.h"
#include "engine/animation/tween.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/movement/k_actor_controller.h"

namespace {

// The actor's placed scale, and its look on the stage unless it hangs in a grab point.
void PlaceScale(KActor* actor, float value) {
    KActorRaycasterHandler* touch = actor ? actor->GetRaycasterHandler() : nullptr;
    if (!touch) return;
    // The same value goes to all three axes, which is why Setup can read the scale back from x
    // alone.
    touch->originScale = glm::vec3(value);
    KActorController& stacks = KActorController::Instance();
    if (!stacks.BeingGrabInParent(actor)) stacks.SetPerformScale(actor);
}

}  // namespace

// ---- the handle ----

void ScaleHandle::Init(float min, float max) {
    minValue = min;
    maxValue = max;
}

void ScaleHandle::UpdateValue(float value) {
    // Turns the value into a fraction: in a range of 0.5 to 2, the value 1.25 gives 0.75 / 1.5 =
    // 0.5. An empty or reversed range gives 0 instead of a division by zero.
    currentPercentage = maxValue > minValue
                            ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f)
                            : 0.0f;
    UpdateHandleUI();
}

void ScaleHandle::UpdateHandleUI() {
    if (!rect) return;
    engine::RectTransform& r = *rect.get();
    const float p = currentPercentage;
    // Both anchors sit at the fraction, so the handle keeps its place along the strip whatever the
    // strip's width. Its height and vertical offset grow evenly with the fraction, and its width
    // is kept.
    r.SetAnchors({p, 0.5f}, {p, 0.5f});
    r.SetSizeDelta({r.sizeDelta().x, minHeight + (maxHeight - minHeight) * p});
    r.SetAnchoredPosition({0.0f, minPosY + p * (maxPosY - minPosY)});
}

// ---- the slider ----

void ScaleSlider::Awake() {
    Slider::Awake();
    rect = engine::RectTransform::Of(*gameObject());
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        allImage.push_back(image);
    // Comes after the images are collected, as it works on that list, and makes the slider start
    // out transparent.
    AnimateHideImmediate();
    scaleHandle = gameObject()->GetComponentInChildren<ScaleHandle>(true);
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        if (image->gameObject()->name == "Background") fillRectMaterial = image->material;
}

void ScaleSlider::Start() {
    Slider::Start();
    minValue = MIN_SCALE;
    maxValue = MAX_SCALE;
    // Sets the present value again under the new range, without telling listeners.
    SetValueWithoutNotify(value());
    if (scaleHandle) {
        scaleHandle->Init(minValue, maxValue);
        scaleHandle->UpdateValue(value());
    }
    if (fillRectMaterial) fillRectMaterial->SetFloat("_Range", normalizedValue());
    gameObject()->SetActive(false);  // back in the show
}

// The value shown at the start is kept as the one CloseHandle restores. An actor without a
// raycaster handler starts at 1.
void ScaleSlider::Setup(KActor& actor) {
    target = &actor;
    KActorRaycasterHandler* touch = actor.GetRaycasterHandler();
    SetValueWithoutNotify(touch ? touch->originScale.x : 1.0f);
    originScaleValue = value();
}

void ScaleSlider::OnDrag(engine::PointerEventData& e) {
    Slider::OnDrag(e);
    const float v = value();
    // Equals (v - min) / (max - min) with both parts divided by min: for 0.5 to 2 and v = 1.25 it
    // is 1.5 / 3 = 0.5. The minimum must not be zero.
    const float p = (v / minValue - 1.0f) / (maxValue / minValue - 1.0f);
    if (scaleHandle) {
        scaleHandle->currentPercentage = p;
        scaleHandle->UpdateHandleUI();
    }
    if (fillRectMaterial) fillRectMaterial->SetFloat("_Range", p);
    if (target) PlaceScale(target.get(), v);
}

void ScaleSlider::FadeImages(float alpha, float duration) {
    for (const engine::Ref<engine::Image>& ref : allImage) {
        engine::Image* image = ref.get();
        if (!image) continue;
        // Each tween holds a checked reference to its image and is linked to the image's object,
        // so an image destroyed halfway is not touched.
        engine::Ref<engine::Image> held = image;
        engine::Tweens::Fade([held] { return held ? held->color : glm::vec4(0.0f); },
                             [held](glm::vec4 c) {
                                 if (held) held->color = c;
                             },
                             alpha, duration)
            .SetUnscaled()
            .SetLink(image->gameObject());
    }
    AnimateBackgroundFillRect(alpha, duration);
}

engine::Task<> ScaleSlider::AnimateShow() {
    // Start switched the object off, so it has to come back before it can fade in.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    FadeImages(1.0f, FADE_TIME);
    co_await WaitRealTime(FADE_TIME);
}

// Only starts the fades and returns, so ConfirmHandle can restore the scale and answer without
// waiting.
void ScaleSlider::AnimateHideSync() { FadeImages(0.0f, HIDE_TIME); }

void ScaleSlider::AnimateHideImmediate() {
    for (const engine::Ref<engine::Image>& image : allImage)
        if (image) image->color.a = 0.0f;
}

void ScaleSlider::AnimateBackgroundFillRect(float alpha, float duration) {
    if (!fillRectMaterial) return;
    std::shared_ptr<engine::Material> material = fillRectMaterial;
    engine::Tweens::Fade([material] { return material->GetColor(); },
                         [material](glm::vec4 c) { material->SetColor(c); }, alpha, duration)
        .SetUnscaled()
        .SetLink(this);
}

void ScaleSlider::InitMaterials() {
    if (fillRectMaterial) fillRectMaterial->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

// Can run more than once, since it writes the same remembered value each time.
void ScaleSlider::CloseHandle() {
    if (target) PlaceScale(target.get(), originScaleValue);
}

// Covers a panel destroyed without a confirm or a cancel, which would otherwise leave the preview
// scale on the actor.
void ScaleSlider::OnDestroy() { CloseHandle(); }

std::string ScaleSlider::FormatValue(float value) {
    char text[32];
    // Seven significant digits hide the float's rounding and drop trailing zeros, so 1.2f becomes
    // "1.2". The decimal sign is a point in any locale.
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return error == std::errc() ? std::string(text, end) : std::string("1");
}

// ---- the panel ----

void FocusScalePanel::Awake() {
    FocusPanel::Awake();
    scaleSlider = gameObject()->GetComponentInChildren<ScaleSlider>(true);
}

// Waits for Start because the slider's rect is set in the slider's own Awake, which may run after
// the panel's.
void FocusScalePanel::Start() { AdaptiveScaleUI(); }

void FocusScalePanel::AdaptiveScaleUI() {
    if (!scaleSlider) return;
    engine::RectTransform& slider = *scaleSlider->rect.get();
    if (!ScreenTool::IsTablet()) slider.SetLocalScale(slider.localScale() * 1.2f);
    if (!ConfirmButton || !CancelButton) return;
    const glm::vec2 c = CancelButton->anchoredPosition();
    const glm::vec2 size = CancelButton->rect().size();
    const float f = ConfirmButton->anchoredPosition().x;
    // Centres the slider in the gap between the buttons. With cancel at 32, 32 and 110 in size,
    // and confirm at 1178, x is 142 + (1178 - 142) / 2 = 660 and y is 32 + 55 = 87.
    slider.SetAnchoredPosition({c.x + size.x + (f - c.x - size.x) * 0.5f, c.y + size.y * 0.5f});
}

void FocusScalePanel::Setup() {
    if (scaleSlider && target) scaleSlider->Setup(*target);
}

engine::Task<> FocusScalePanel::AnimateShow() {
    co_await FocusPanel::AnimateShow();
    if (spotlightMask) co_await spotlightMask->ResetCircleScaleAsync();
    // Not awaited, so the buttons and the slider fade in together once the spotlight has closed
    // in.
    SetUIMaterialAlpha(1.0f, ScaleSlider::FADE_TIME);
    if (scaleSlider) co_await scaleSlider->AnimateShow();
}

engine::Task<> FocusScalePanel::ConfirmHandle() {
    if (scaleSlider) {
        scaleSlider->AnimateHideSync();
        // Back before the answer, so the interaction panel it brings back reads the actor's own
        // scale.
        scaleSlider->CloseHandle();
    }
    PickCallback done = closeCallBack;
    // CloseHandle resets the actor and not the slider, so GetValue still gives the chosen scale
    // here.
    if (done) done(ScaleSlider::FormatValue(scaleSlider ? scaleSlider->GetValue() : 1.0f));
    co_await FocusPanel::ConfirmHandle();
}

void FocusScalePanel::CancelHandle() {
    if (scaleSlider) scaleSlider->CloseHandle();
    // The copy keeps the function alive through the call, even if the call changes the panel's own
    // member.
    PickCallback done = closeCallBack;
    if (done) done(std::nullopt);
    // Comes last because the base destroys the panel; by then the scale is back and the callback
    // has its empty answer.
    FocusPanel::CancelHandle();
}
