#pragma once
// An input that asks for its one value in a popup over the whole editor.
//
// A click opens the popup: a copy of the input's template, given its own
// canvas at popupLayer so it draws above everything, and below it a
// transparent catcher over the root canvas, so that a tap beside the popup
// closes it and reaches nothing under it. Opening and closing animate on real
// time (the story's time scale may be 0 during a run); a closed popup stays
// until its fade-out has ended, and the input opens nothing meanwhile.
//
// value is the input's only copy of its value: empty until one is given.
#include <functional>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
class Canvas;
}

namespace Zodur {

class KInput : public engine::Selectable, public engine::IPointerClickHandler {
  public:
    static constexpr int popupLayer = 30000;

    float alphaFadeDuration = 0.26f;
    // Told the new value by Set when asked to.
    std::function<void(const std::string&)> onValueChanged;
    // The popup's template: an inactive child of the input.
    engine::Ref<engine::GameObject> popupTemplate;

    const std::string& value() const { return value_; }
    // Stores without redrawing.
    void SetValueField(const std::string& value) { value_ = value; }
    // A value different from the current one is stored, shown and, with
    // sendCallback, told to onValueChanged.
    virtual void Set(const std::string& value, bool sendCallback);
    virtual void RefreshShownValue() = 0;

    // Opens the popup unless the input is inactive, not interactable, or has
    // one (still fading out, too).
    virtual void Show();
    // Closes the open popup; twice is the same as once.
    virtual void Hide();
    void ImmediateDestroyPopup();

    engine::GameObject* popup() const { return popup_.get(); }
    engine::GameObject* catcher() const { return catcher_.get(); }

    void OnPointerClick(engine::PointerEventData& e) override;

  protected:
    void Start() override;
    void OnDisable() override;

    // Builds the popup and stores it with SetPopup.
    virtual void CreatePopup() = 0;
    // Gives the template its canvas over everything, hit testing and a
    // fading group; false (with an error logged) when it cannot serve.
    virtual bool SetupTemplate();
    virtual void AnimateShow();
    virtual void AnimateHide();
    virtual void DestroyPopupContent() {}

    void SetPopup(engine::GameObject* popup) { popup_ = popup; }
    void AnimateAlpha(float duration, float start, float end);
    void AnimateScale(float duration, float start, float end, engine::Ease ease,
                      std::function<void()> done = {});

    bool validTemplate_ = false;

  private:
    engine::GameObject* CreateCatcher(engine::Canvas& root);

    std::string value_;
    engine::Ref<engine::GameObject> popup_;
    engine::Ref<engine::GameObject> catcher_;
    engine::Tween pendingDestroy_;
};

}  // namespace Zodur
