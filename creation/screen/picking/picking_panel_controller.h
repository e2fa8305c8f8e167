#pragma once
// Opens the picking panel that fits a stage pick, as a child of the creation
// screen's workspace canvas, and keeps the type of the panel loaded last: the
// sky answers a tap only while a look-at panel is open.
#include <string>

#include "creation/screen/picking/picking_panel.h"
#include "framework/core/singleton.h"

class PickingPanelController : public Singleton<PickingPanelController> {
  public:
    static constexpr const char* PANEL_FOLDER = "Prefab/IDE/BlocksPanel/";
    static constexpr const char* GOTO_BLOCKS_PICKING_PANEL_PREFAB_NAME = "PickingGoToBlocksPanel";
    static constexpr const char* THEN_EVENTS_PICKING_PANEL_PREFAB_NAME = "PickingThenEventsPanel";
    static constexpr const char* LOOKAT_BLOCKS_PICKING_PANEL_PREFAB_NAME =
        "PickingLookAtBlocksPanel";
    static constexpr const char* JUMP_ONTO_BLOCKS_PICKING_PANEL_PREFAB_NAME =
        "PickingJumpOntoBlocksPanel";
    static constexpr const char* THROW_BLOCKS_PICKING_PANEL_PREFAB_NAME = "PickingThrowBlocksPanel";
    static constexpr const char* PICK_UP_BLOCKS_PICKING_PANEL_PREFAB_NAME =
        "PickingPickUpBlocksPanel";

    // The template's name for a type; empty for NONE and unknown values.
    static const char* PrefabName(PickingType type);

    // Remembers the type and loads its panel under the workspace canvas; null
    // (the loader logs it) when the type has no template.
    PickingPanel* InstantiatePickingPanel(PickingType pickingType);
    PickingType GetPickingType() const { return pickingType_; }
    // The panel of the pick under way; null once it has gone.
    PickingPanel* OpenPanel() const { return open_.get(); }

  protected:
    void Awake() override;

  private:
    PickingType pickingType_ = PickingType::NONE;
    engine::Ref<PickingPanel> open_;
};

// The six panels' templates under PANEL_FOLDER (a second call replaces them).
void RegisterPickingPanelTemplates();
