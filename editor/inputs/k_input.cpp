/*
 * Carries a popup input from the click that opens it to the end of its fade-out. Show prepares the
 * template, lets the derived class build a copy through CreatePopup and puts a catcher one layer
 * beneath it. Hide starts the closing animation, removes the catcher at once and leaves the popup
 * to a delayed callback. popup_ stays set during that wait, and this is what keeps Show from
 * opening a second popup. OnDisable cuts the wait short and removes both.
 */
#include "editor/inputs/k_input.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"

namespace Zodur {

using engine::GameObject;

namespace {

// The canvas of the input's tree that its popup and catcher belong to: the
// nearest root canvas above it, else the outermost one.
engine::Canvas* RootCanvasAbove(GameObject& object) {
    auto* nearest = object.GetComponentInParent<engine::Canvas>();
    return nearest ? nearest->rootCanvas() : nullptr;
}

template <class T>
T* Ensure(GameObject& object) {
    // A component that is already there is kept with its settings, so a template or a copy of one
    // does not get a second canvas.
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
}

}  // namespace

void KInput::Start() {
    Selectable::Start();
    RefreshShownValue();
}

// The pending callback is killed first, so that it cannot run later on a popup that is destroyed
// here.
void KInput::OnDisable() {
    Selectable::OnDisable();
    // No fade for an input that goes away: the popup and catcher go at once.
    pendingDestroy_.Kill();
    ImmediateDestroyPopup();
    if (GameObject* c = catcher_.get()) engine::Destroy(c);
    catcher_ = nullptr;
}

// An equal value returns early without a redraw. After SetValueField, a Set with the same value
// therefore shows nothing new; call RefreshShownValue instead.
void KInput::Set(const std::string& value, bool sendCallback) {
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    if (sendCallback && onValueChanged) onValueChanged(value_);
}

void KInput::OnPointerClick(engine::PointerEventData&) { Show(); }

bool KInput::SetupTemplate() {
    validTemplate_ = false;
    GameObject* t = popupTemplate.get();
    if (!t) {
        engine::Log::Error(
            "The dropdown template is not assigned. The template needs to be assigned and must "
            "have a child GameObject with a Toggle component serving as the item.");
        return false;
    }
    // The template ends inactive and is not shown itself; Show switches on the copy.
    t->SetActive(true);
    auto* canvas = Ensure<engine::Canvas>(*t);
    canvas->overrideSorting = true;
    canvas->sortingOrder = popupLayer;
    Ensure<engine::GraphicRaycaster>(*t);
    Ensure<engine::CanvasGroup>(*t);
    t->SetActive(false);
    validTemplate_ = true;
    return true;
}

void KInput::Show() {
    if (!gameObject()->activeInHierarchy() || !IsInteractable() || popup_) return;
    engine::Canvas* root = RootCanvasAbove(*gameObject());
    if (!root) return;
    // Only success is remembered. A template that failed is tried again at the next Show.
    if (!validTemplate_) SetupTemplate();
    if (!validTemplate_) {
        engine::Log::Error("Template is not valid. Failed to show the popup.");
        return;
    }
    CreatePopup();
    GameObject* p = popup_.get();
    if (!p) return;
    auto* canvas = Ensure<engine::Canvas>(*p);
    canvas->overrideSorting = true;
    canvas->sortingOrder = popupLayer;
    // The sorting layer is known only from the root canvas, so it is set on each popup and not on
    // the template.
    canvas->sortingLayerID = root->sortingLayerID;
    p->SetActive(true);
    catcher_ = CreateCatcher(*root);
    AnimateShow();
}

GameObject* KInput::CreateCatcher(engine::Canvas& root) {
    GameObject* c = GameObject::Create<engine::RectTransform>("Blocker");
    c->transform().SetParent(&root.transform(), false);
    auto* rect = engine::RectTransform::Of(*c);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* canvas = c->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerID = root.sortingLayerID;
    // 30000 - 1 = 29999: under the popup, over canvases with a lower order in the same sorting
    // layer.
    canvas->sortingOrder = popupLayer - 1;
    c->AddComponent<engine::GraphicRaycaster>();
    auto* image = c->AddComponent<engine::Image>();
    image->color = glm::vec4(0.0f);
    auto* button = c->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener holds a Ref and tests it, so a tap that comes after the input is gone does
    // nothing.
    engine::Ref<KInput> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    return c;
}

void KInput::Hide() {
    // A second Hide during the fade neither restarts the animation nor schedules another
    // destruction.
    if (popup_ && !pendingDestroy_) {
        AnimateHide();
        if (gameObject()->activeInHierarchy()) {
            engine::Ref<KInput> self(this);
            pendingDestroy_ = engine::Tweens::NewSequence()
                                  .AppendInterval(alphaFadeDuration)
                                  .AppendCallback([self] {
                                      if (self) self->ImmediateDestroyPopup();
                                  });
            pendingDestroy_.SetUnscaled().SetLink(this);
        }
    }
    // Outside the condition above, so the editor takes taps again while the popup is still fading.
    if (GameObject* c = catcher_.get()) engine::Destroy(c);
    catcher_ = nullptr;
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

// The content hook runs before the popup object is destroyed, and it runs even when there is no
// popup, so an override must cope with having nothing to clear.
void KInput::ImmediateDestroyPopup() {
    DestroyPopupContent();
    if (GameObject* p = popup_.get()) engine::Destroy(p);
    popup_ = nullptr;
}

void KInput::AnimateShow() {
    AnimateAlpha(alphaFadeDuration, 0.0f, 1.0f);
    AnimateScale(alphaFadeDuration, 0.4f, 1.0f, engine::Ease::OutBack);
}

void KInput::AnimateHide() {
    GameObject* p = popup_.get();
    auto* group = p ? p->GetComponent<engine::CanvasGroup>() : nullptr;
    // Fading starts from the current alpha: a popup closed halfway through opening, at 0.5, goes
    // from 0.5 to 0 without a jump to 1.
    AnimateAlpha(alphaFadeDuration, group ? group->alpha : 1.0f, 0.0f);
    AnimateScale(0.15f, 1.0f, 0.4f, engine::Ease::InBack);
}

void KInput::AnimateAlpha(float duration, float start, float end) {
    GameObject* p = popup_.get();
    auto* group = p ? p->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    // The start value is applied now, so the popup is not drawn with its old alpha before the
    // tween's first step.
    group->alpha = start;
    engine::UITweens::Fade(*group, end, duration).SetEase(engine::Ease::InOutSine).SetUnscaled();
}

void KInput::AnimateScale(float duration, float start, float end, engine::Ease ease,
                          std::function<void()> done) {
    GameObject* p = popup_.get();
    if (!p) return;
    p->transform().SetLocalScale(glm::vec3(start));
    auto tween = engine::Tweens::Scale(p->transform(), end, duration);
    tween.SetEase(ease).SetUnscaled();
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace Zodur
