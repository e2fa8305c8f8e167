#pragma once
// The material library: the panel beside the stage, sharing the right-hand
// strip with the block editor, from which the child takes characters, props
// and sprites onto the stage and exchanges the stage's ground and sky. The
// right panel shows one of the two at a time; the library hides by moving one
// screen width to the right, at once.
//
// Every cell carries an Interactable, which follows the library's
// interactable flag (the controller clears it while the stage is locked) by
// fading to half opacity and refusing touches, but only while the child is
// editing or removing: a run leaves the cells as they were.
#include "creation/screen/play/play_controls.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
}  // namespace engine
namespace Zodur {
class ZodurWrapper;
}

class MaterialLib : public engine::Component {
  public:
    bool interactable = true;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<UIButton> closeButton;
    engine::RectRef rect;
    bool isActive = true;
    float canvasWidth = 0.0f;  // the screen's width in layout units
    // What the cells call: the controller, the sounds and the block editor's
    // host, whose strip a drop must not end over.
    ScreenHandles handles;
    engine::Ref<Zodur::ZodurWrapper> editor;

    // Takes the panel's rectangle and the screen's width at the canvas's scale,
    // and lets the close button switch the right panel back to the editor.
    void Init(float canvasScale, RightPanel* rightPanel);
    // Shown at (0, 0), hidden one screen width to the right; no change, no move.
    void SetActive(bool active);
    bool GetActive() const { return isActive; }
};

namespace MaterialLibrary {

class Interactable : public engine::Component {
  public:
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float DIMMED_ALPHA = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<MaterialLib> materialLib;
    bool performInteractable = true;

    // Fades the cell to full or half opacity and lets it take touches or not.
    void UpdateInteractable(bool interactable);

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace MaterialLibrary
