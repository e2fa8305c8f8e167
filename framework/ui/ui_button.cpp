/*
 * Turns pointer and submit input into the button's events. The OnPointer handlers keep the two
 * pointer flags, and Down, Up, Enter, Exit and Press check the button's state before they invoke.
 * Update drives what takes time: the long-press wait that Down starts and the colour fade that
 * OnSubmit starts.
 */
#include "framework/ui/ui_button.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_effect_controller.h"

using engine::PointerButton;
using engine::PointerEventData;

engine::Text* UIButton::GetText() const {
    if (engine::Transform* label = transform().Find("Text"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>()) return text;
    if (transform().childCount() == 0) return nullptr;
    return transform().GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

std::optional<std::string> UIButton::text() const {
    if (engine::Text* label = GetText()) return label->text;
    return std::nullopt;
}

void UIButton::SetText(const std::string& value) {
    if (engine::Text* label = GetText()) label->text = value;
}

// The sound follows the listeners. A button that cannot be used stays
// silent too: a click on a greyed-out button should not sound like one.
void UIButton::Press() {
    if (!Usable()) return;
    m_OnClick.Invoke();
    if (audioId != 0) AudioEffectController::instance()->Play(audioId, 1.0f);
}

void UIButton::Down() {
    // A press on an unusable button starts no wait, so it gives no long click even if the button
    // becomes usable while held.
    if (!Usable()) return;
    m_OnDown.Invoke();
    downTime = engine::GameTime().time;
    waitingForLongClick_ = true;
}

void UIButton::Up() {
    if (Usable() && isPointerDown) m_OnUp.Invoke();
}

void UIButton::Enter() {
    if (isActiveAndEnabled()) m_OnEnter.Invoke();
}

void UIButton::Exit() {
    if (isActiveAndEnabled() && isPointerInside) m_OnExit.Invoke();
}

void UIButton::LongClick() {
    if (isActiveAndEnabled() && isPointerDown) m_OnLongClick.Invoke();
}

void UIButton::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Set before Down, so its listeners already see isDown() as true.
    isPointerDown = true;
    Down();
    Selectable::OnPointerDown(e);
}

void UIButton::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Up tests isPointerDown, so the flag is cleared after it; the other way round onUp would
    // never fire.
    Up();
    isPointerDown = false;
    Selectable::OnPointerUp(e);
}

void UIButton::OnPointerEnter(PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    isPointerInside = true;
    Enter();
}

void UIButton::OnPointerExit(PointerEventData& e) {
    // Exit needs isPointerInside still set, as Up needs its flag.
    Exit();
    isPointerInside = false;
    Selectable::OnPointerExit(e);
}

void UIButton::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Press();
}

void UIButton::OnSubmit(engine::BaseEventData&) {
    Press();
    // Checked again because a click listener may have disabled the button.
    if (!Usable() || !targetGraphic) return;
    targetGraphic->CrossFadeColor(colors.pressedColor * colors.colorMultiplier, colors.fadeDuration,
                                  true, true);
    submitFadeEnds_ = engine::GameTime().unscaledTime + colors.fadeDuration;
}

void UIButton::OnDisable() {
    // A disabled button forgets the press, the hover and both timers, so nothing resumes when it
    // is enabled again.
    isPointerDown = isPointerInside = false;
    waitingForLongClick_ = false;
    submitFadeEnds_.reset();
    Selectable::OnDisable();
}

void UIButton::Update() {
    Selectable::Update();
    if (waitingForLongClick_) WaitForLongClick();
    if (submitFadeEnds_) EndSubmitFade();
}

// One frame of the long-press wait, which ends as soon as the pointer is up.
void UIButton::WaitForLongClick() {
    if (!isPointerDown) {
        waitingForLongClick_ = false;
        return;
    }
    const double now = engine::GameTime().time;
    // Pressed at 10.0 with a wait of 1.0, the long click comes on the first frame after 11.0. When
    // it repeats, the next wait counts from that frame, not from 11.0.
    if (now - downTime <= onLongWaitTime) return;
    LongClick();
    if (onLongContinue)
        downTime = now;
    else
        waitingForLongClick_ = false;
}

void UIButton::EndSubmitFade() {
    // Unscaled time lets the fade end even while game time is slowed or stopped.
    if (engine::GameTime().unscaledTime < *submitFadeEnds_) return;
    submitFadeEnds_.reset();
    Refresh(false);
}
