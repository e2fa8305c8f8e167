/*
 * Compares, on every update, what the part's own flag, the host and the workspace allow with the
 * state last shown, and fades only when the two differ.
 */
#include "editor/blocks/interactable.h"

#include "editor/blocks/block_utils.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/ui_tweens.h"

namespace Zodur {

void Interactable::Awake() {
    canvasGroup = BU::GetOrAddComponent<engine::CanvasGroup>(*gameObject());
}

ZodurWrapper* Interactable::zodur() const {
    return gameObject()->GetComponentInParent<ZodurWrapper>(true);
}

Workspace* Interactable::workspace() const {
    return gameObject()->GetComponentInParent<Workspace>(true);
}

void Interactable::Update() { UpdateInteractable(); }

void Interactable::UpdateInteractable() {
    ProjectStatus status = ZodurWrapper::Status();
    if (status != ProjectStatus::EDITING && status != ProjectStatus::REMOVING) return;
    bool wanted = selfInteractable;
    if (ZodurWrapper* host = zodur()) wanted = wanted && host->interactable;
    if (Workspace* w = workspace()) wanted = wanted && w->interactable;
    // Without a canvas group the shown state is not updated either, so the change is still
    // pending.
    if (wanted == performInteractable || !canvasGroup) return;
    engine::UITweens::Fade(*canvasGroup, wanted ? 1.0f : DISABLED_ALPHA, FADE_DURATION);
    // Taps switch at once, while the fade takes its 0.2 s.
    canvasGroup->interactable = wanted;
    performInteractable = wanted;
}

}  // namespace Zodur
