#pragma once
// The block editor built from code: its object templates (blocks, the loop,
// a then-section, the three inputs, the position line, the origin marker and
// the delete animation) and the editor itself: the toolbox column on the
// left, the workspace with its event chooser, program column and add button
// on the right, and on the root the host, the block geometry and the dragger.
#include "engine/core/object.h"

namespace Zodur {

class BlockConfigs;
class ActorIcon;
class BlockDebugger;
class BlockDragger;
class DebuggingTrigger;
class EventPanel;
class Toolbox;
class Workspace;
class ZodurWrapper;

inline constexpr const char* BLOCK_TEMPLATE = "Prefab/IDE/Editor/Block";
inline constexpr const char* CBLOCK_TEMPLATE = "Prefab/IDE/Editor/CBlock";
inline constexpr const char* THEN_SLOT_TEMPLATE = "Prefab/IDE/Editor/ThenSlot";
inline constexpr const char* DROPDOWN_INPUT_TEMPLATE = "Prefab/IDE/Editor/DropdownInput";
inline constexpr const char* INTERACTIVE_INPUT_TEMPLATE = "Prefab/IDE/Editor/InteractiveInput";
inline constexpr const char* KEYBOARD_INPUT_TEMPLATE = "Prefab/IDE/Editor/KeyboardInput";
inline constexpr const char* EVENT_TAB_TEMPLATE = "Prefab/IDE/Editor/EventItem";
inline constexpr const char* POSITION_LINE_TEMPLATE = "Prefab/IDE/Editor/PositionLine";
inline constexpr const char* ORIGIN_MARKER_TEMPLATE = "Prefab/IDE/Editor/OriginPositionMarker";
inline constexpr const char* DELETE_ANIMATION_TEMPLATE = "Prefab/IDE/Editor/DeleteBlockAnimation";

// Registers the templates in the current engine; the editor's builder does it.
void RegisterEditorTemplates();

struct EditorParts {
    engine::GameObject* root = nullptr;  // "Zodur"
    ZodurWrapper* host = nullptr;
    BlockConfigs* configs = nullptr;
    BlockDragger* dragger = nullptr;
    Toolbox* toolbox = nullptr;
    Workspace* workspace = nullptr;
    EventPanel* eventPanel = nullptr;  // the tabs of the actor's programs
    ActorIcon* actorIcon = nullptr;    // the current actor's picture on the tabs
    BlockDebugger* debugger = nullptr;
    DebuggingTrigger* debuggingTrigger = nullptr;
    // Over the whole editor while it is locked; it takes the taps meant for it.
    engine::GameObject* mask = nullptr;
};

// Builds the editor as the right-hand panel under canvas (an object with a
// Canvas). The toolbox fills itself when it starts, from the configurations
// registered on parts.configs by then.
EditorParts BuildBlockEditor(engine::GameObject& canvas);

}  // namespace Zodur
