/*
 * Shows and hides the material library and keeps its cells in step with its interactable flag.
 * Init has to run before SetActive, because it supplies the rectangle to move and the distance to
 * move it; without them SetActive changes only the flag. Each cell finds the library among its
 * parents on waking, then compares flags in Update and starts a fade when they differ.
 */
#include "creation/screen/library/material_lib.h"

#include <algorithm>

#include "creation/controller/game_controller.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

void MaterialLib::Init(float canvasScale, RightPanel* rightPanel) {
    rect = engine::RectTransform::Of(*gameObject());
    // Converts pixels to layout units: 1920 pixels at scale 1.5 give 1280. The lower bound keeps a
    // zero scale from dividing by zero.
    canvasWidth = static_cast<float>(engine::Screen::width()) / std::max(canvasScale, 0.001f);
    if (!closeButton || !rightPanel) return;
    engine::Ref<RightPanel> right = rightPanel;
    // Each call of Init adds another listener, and two would switch the panel twice per click, so
    // call it once.
    closeButton->onClick().AddListener([right] {
        if (right) right->SwitchActivePanel();
    });
}

void MaterialLib::SetActive(bool active) {
    if (active == isActive) return;
    isActive = active;
    if (rect) rect->SetAnchoredPosition({active ? 0.0f : canvasWidth, 0.0f});
}

namespace MaterialLibrary {

void Interactable::Awake() {
    performInteractable = true;
    materialLib = gameObject()->GetComponentInParent<MaterialLib>(true);
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

void Interactable::Update() {
    MaterialLib* lib = materialLib.get();
    if (!lib) return;
    GameController* controller = lib->handles.controller.get();
    if (!controller) return;
    const ProjectStatus status = controller->GetProjectStatus();
    if (status != ProjectStatus::EDITING && status != ProjectStatus::REMOVING) return;
    if (performInteractable != lib->interactable) UpdateInteractable(lib->interactable);
}

void Interactable::UpdateInteractable(bool interactable) {
    // Recorded before the group is tested, so Update does not call again each frame for the same
    // change.
    performInteractable = interactable;
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    engine::UITweens::Fade(*group, interactable ? 1.0f : DIMMED_ALPHA, FADE_TIME);
    group->interactable = interactable;
}

}  // namespace MaterialLibrary
