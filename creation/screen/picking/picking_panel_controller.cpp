/*
 * Turns a pick type into a loaded panel: PrefabName gives the template's name, and
 * InstantiatePickingPanel loads it from the panel folder and remembers both type and panel. Awake
 * sees to it that the templates are registered. The panel comes back without its parameters, so
 * its show starts only once Init is called on it.
 */
#include "creation/screen/picking/picking_panel_controller.h"

#include "creation/screen/k_components.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "framework/core/assets_loader.h"

const char* PickingPanelController::PrefabName(PickingType type) {
    switch (type) {
        case PickingType::GOTO:
            return GOTO_BLOCKS_PICKING_PANEL_PREFAB_NAME;
        case PickingType::THEN:
            return THEN_EVENTS_PICKING_PANEL_PREFAB_NAME;
        case PickingType::LOOKAT:
            return LOOKAT_BLOCKS_PICKING_PANEL_PREFAB_NAME;
        case PickingType::JUMPONTO:
            return JUMP_ONTO_BLOCKS_PICKING_PANEL_PREFAB_NAME;
        case PickingType::THROW:
            return THROW_BLOCKS_PICKING_PANEL_PREFAB_NAME;
        case PickingType::PICKUP:
            return PICK_UP_BLOCKS_PICKING_PANEL_PREFAB_NAME;
        default:
            return "";
    }
}

void PickingPanelController::Awake() {
    // The six templates are registered together, so the go-to panel's presence answers for all of
    // them, and templates already there are not replaced.
    if (!engine::Resources::HasTemplate(std::string(PANEL_FOLDER) +
                                        GOTO_BLOCKS_PICKING_PANEL_PREFAB_NAME))
        RegisterPickingPanelTemplates();
}

PickingPanel* PickingPanelController::InstantiatePickingPanel(PickingType pickingType) {
    pickingType_ = pickingType;
    engine::Canvas* canvas = KComponents::GetInstance()->GetWSCanvas();
    engine::GameObject* made =
        AssetsLoader::Load(std::string(PANEL_FOLDER) + PrefabName(pickingType),
                           canvas ? &canvas->transform() : nullptr);
    PickingPanel* panel = made ? made->GetComponent<PickingPanel>() : nullptr;
    // A failed load stores null here, so OpenPanel does not go on naming an earlier panel.
    open_ = panel;
    return panel;
}
