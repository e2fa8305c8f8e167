#pragma once
// A focus panel puts one actor in a spotlight, dims and locks the rest of the
// screen (the stage, the block editor, the material library) and lets the
// child set one value for a block, with a confirm and a cancel button. The
// panel is loaded for one use under the workspace canvas and destroys itself
// when confirmed or cancelled; its images share one material (UIMaterial)
// whose "_Color" alpha fades them together.
//
// Init opens it: Setup, the buttons shown but transparent, then the show (the
// screen locked, the spotlight focusing on the target and closing in). A
// confirm or a cancel ends the show where it is, so a tap before the buttons
// have faded in unlocks the screen for good.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "engine/ui/rect_transform.h"
#include "stage/controller/game_controller_contract.h"

class GameController;
class KActor;
class SpotlightMask;

namespace engine {
class Material;
}

class FocusPanel : public engine::Component {
  public:
    engine::Ref<SpotlightMask> spotlightMask;
    engine::RectRef ConfirmButton;
    engine::RectRef CancelButton;
    engine::Ref<KActor> target;
    PickCallback closeCallBack;  // the confirmed value as text, or none on cancel
    engine::Ref<GameController> controller;
    std::shared_ptr<engine::Material> UIMaterial;

    void Init(KActor& target, PickCallback closeCallBack);
    void SetUIMaterialAlphaImmediate(float alpha);
    void SetUIMaterialAlpha(float alpha, float duration, std::function<void()> callBack = {});
    // The buttons: 1.2 times larger on phones, confirm just left of the right panel.
    void AdaptiveUI();

    void Confirm();
    void Cancel();

  protected:
    // Set by the template before the object is shown: the creation step.
    void Awake() override;
    virtual void Setup() = 0;
    virtual engine::Task<> AnimateShow();
    virtual engine::Task<> AnimateHide();
    virtual engine::Task<> ConfirmHandle();
    virtual void CancelHandle();

  private:
    engine::Task<> Open();

    std::optional<engine::Task<>> running_;
    bool closing_ = false;
};
