/*
 * Pointer and selection events set flags on a widget, currentSelectionState reduces them to one
 * state, and Refresh fades the target graphic to that state's colour. The click, toggle and slider
 * widgets build on this base and check IsInteractable themselves before acting on input. Toggles
 * and their group call each other: a toggle going on tells the group, which switches the others
 * off through the same setter. Toggle and slider setters store the new value and update the
 * visuals before raising onValueChanged, so listeners read the new value.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// ---- Selectable ----

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // Brought up to date before the instant tint, so the next Update does not see a stale
    // difference and start a second fade.
    shownUsable_ = IsInteractable();
    Refresh(true);
}

void Selectable::OnDisable() {
    // The pointer flags are dropped so the widget does not come back highlighted or pressed.
    // hasSelection_ stays, as OnSelect and OnDeselect alone change it.
    pointerInside_ = pointerDown_ = false;
    Refresh(true);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Ends a press in progress, so switching interaction back on does not show the pressed colour.
    // pointerInside_ is kept, so the highlight can return.
    if (!on) pointerDown_ = false;
    if (gameObject()) Refresh(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::Of(*gameObject()).interactable;
}

// The order of the tests is the priority. A selected widget shows Pressed while held down and
// Selected after release, even with the pointer still over it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    glm::vec4 colour = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            colour = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            colour = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            colour = colors.pressedColor;
            break;
        case SelectionState::Selected:
            colour = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            colour = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2 gives
    // 1.0.
    graphic->CrossFadeColor(colour * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration,
                            true, true);
}

void Selectable::Update() {
    // A canvas group above may have switched interaction since the last frame.
    bool usable = IsInteractable();
    // Compared with the last state seen, so a fade starts once per change and not on every frame.
    if (usable == shownUsable_) return;
    shownUsable_ = usable;
    Refresh(false);
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Refresh(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Select();
    pointerDown_ = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not tested here, so a press still ends when the widget was disabled while
    // held.
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    Refresh(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Refresh(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Refresh(false);
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // RegisterToggle ignores a toggle it already holds, so enabling again is harmless. Disabling
    // does not unregister: a disabled toggle that is on still counts in ActiveToggles.
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the group's other toggles go off, and their listeners
        // are told.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // A group that must keep one on does not let its last one go.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1 && isOn_) return;
    // Set before the group is told, so listeners of the toggles going off already see this one on.
    // With A on and B clicked, A raises false first, then B raises true.
    isOn_ = on;
    if (Graphic* shown = graphic.get()) shown->SetEnabled(on);
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are dropped here, since the list holds references and does not
    // own the toggles.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Walks a copy, because a listener run by SetIsOn may register or unregister toggles and
    // change toggles_ during the loop.
    for (auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = ref.get();
        if (!t || t == toggle || !t->isOn()) continue;
        bool keep = allowSwitchOff;
        allowSwitchOff = true;  // the new one is on, so the old one may go off
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
        allowSwitchOff = keep;
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.get(); t && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

// ---- Slider ----

void Slider::Start() { UpdateVisuals(); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 down to 0, the value
    // 2.5 gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * v); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its limits in order, and minValue may be the larger one.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    // Rounded before the comparison, so a drag within one whole step raises nothing: at 3, a new
    // 3.4 rounds to 3 and returns.
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchors(glm::vec2(0.0f), glm::vec2(t, 1.0f));
    }
    if (RectTransform* handle = handleRect.get()) {
        // Both anchors share the same x, so the handle stands at a point, while the fill stretches
        // from the left edge to t.
        handle->SetAnchors(glm::vec2(t, 0.0f), glm::vec2(t, 1.0f));
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* area = RectTransform::Of(*gameObject());
    if (!area) return;
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(),
                                                          local))
        return;
    Rect r = area->rect();
    if (r.width <= 0.0f) return;
    // Only x counts, and dragging past an end holds the value there. With r.x = -100 and a width
    // of 200, local.x = 50 gives 0.75, which is 7.5 in a range of 0 to 10.
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base makes the same test but returns nothing to tell its outcome, so it is repeated here
    // to keep UpdateDrag from running on a refused press.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
