/*
 * Registers the panel template on waking, then loads a panel by type, places it among the canvas's
 * children and starts it with the actor and the callback.
 */
#include "creation/screen/focus/focus_panel_controller.h"

#include "creation/screen/k_components.h"
#include "creation/screen/play/play_controls.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "framework/core/assets_loader.h"

void FocusPanelController::Awake() {
    // A template already registered under this path is kept.
    if (!engine::Resources::HasTemplate(std::string(PANEL_FOLDER) + SCALE_BLOCKS_PANEL_PREFAB_NAME))
        RegisterFocusPanelTemplates();
}

FocusPanel* FocusPanelController::InstantiateFocusPanel(FocusType focusType) {
    focusType_ = focusType;
    // Types other than SCALE have no panel name, so the path is the bare folder.
    const char* name = focusType == FocusType::SCALE ? SCALE_BLOCKS_PANEL_PREFAB_NAME : "";
    engine::Canvas* canvas = KComponents::GetInstance()->GetWSCanvas();
    engine::GameObject* made = AssetsLoader::Load(std::string(PANEL_FOLDER) + name,
                                                  canvas ? &canvas->transform() : nullptr);
    return made ? made->GetComponent<FocusPanel>() : nullptr;
}

void FocusPanelController::StartScaling(KActor& target, PickCallback cb) {
    FocusPanel* panel = InstantiateFocusPanel(FocusType::SCALE);
    // When no panel could be loaded, cb is not called.
    if (!panel) return;
    if (RightPanel* right = KComponents::GetInstance()->GetRightPanel()) {
        const int index = right->transform().GetSiblingIndex();
        panel->transform().SetSiblingIndex(index - 1);
    }
    // Comes last, so the panel has its place before the show starts.
    panel->Init(target, std::move(cb));
}
