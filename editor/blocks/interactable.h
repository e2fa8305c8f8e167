#pragma once
// A part of the editor that fades to half and stops taking taps while it may
// not be used: when it is switched off itself, when the whole editor is, or
// when the workspace it lies in is locked. It follows those flags only while
// the child edits (or removes actors); during a run it keeps what it shows.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace Zodur {

class Workspace;
class ZodurWrapper;

class Interactable : public engine::Component {
  public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float DISABLED_ALPHA = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool performInteractable = true;  // the state last shown
    bool selfInteractable = true;

    void SetInteractable(bool interactable) { selfInteractable = interactable; }

    // Found among the ancestors each time: a block moves between the
    // toolbox, the canvas and the workspace.
    ZodurWrapper* zodur() const;
    Workspace* workspace() const;

  protected:
    void Awake() override;
    void Update() override;
    void UpdateInteractable();
};

}  // namespace Zodur
