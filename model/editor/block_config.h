#pragma once
// How the block editor draws a block type and what the block's one input
// offers. The block configurations fill these records in; the editor reads
// them. Sprite and animator paths are names under the resource folder
// "Block/"; option pictures are full resource paths.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/editor/block_config_input.h"
#include "model/editor/block_config_map.h"
#include "model/editor/block_data.h"

enum class BlockInputType {
    Dropdown = 0,     // a grid of picture options
    Interactive = 1,  // a value picked on the stage, set in a panel or recorded
    Keyboard = 2,     // number keys: the loop's count
};

// One picture option of a drop-down input.
struct OptionData {
    std::string id;     // the value the option sets
    std::string image;  // the full resource path of its picture

    bool operator==(const OptionData&) const = default;
};

// The one input of a block type.
struct BlockInputConfig {
    // Draws the input's caption from its value; false when the value cannot be
    // shown (an actor that is gone), and the editor shows its error picture.
    using RefreshShownValue = std::function<bool(IInteractiveInput&)>;
    // Asks for a value. The answer arrives later, when the input may be gone:
    // the request holds it weakly and hands the answer to it only if it lives.
    using RequireInput = std::function<void(const std::shared_ptr<IInteractiveInput>&)>;

    BlockInputConfig(std::string id, BlockInputType type) : id(std::move(id)), type(type) {}

    std::string id;  // the parameter key the input writes
    BlockInputType type;
    std::vector<OptionData> options;  // a drop-down's, in the order shown
    RefreshShownValue onRefreshShownValue;
    RequireInput onRequireInput;
};

// The look of one block type in the toolbox and in the workspace.
struct BlockConfig {
    explicit BlockConfig(std::string type) : type(std::move(type)) {}

    std::string type;
    BlockKind kind = BlockKind::COMMON;
    std::string backgroundSpritePath;    // in the workspace
    std::string iconSpritePath;          // in the workspace, and the still icon of an animated one
    std::string iconSpriteAnimatorPath;  // empty when the icon does not move
    std::string backgroundSpriteToolboxPath;      // in the toolbox
    std::string iconSpriteToolboxPath;            // in the toolbox, when the icon does not move
    std::optional<BlockInputConfig> inputConfig;  // none for a block without input
};

using BlockConfigMap = BlockTypeMap<BlockConfig>;

// The block editor's configurations. The editor holds the registry's own
// table, shared rather than copied, for as long as it needs it.
struct BlockConfigs {
    std::shared_ptr<const BlockConfigMap> configs;

    void Register(std::shared_ptr<const BlockConfigMap> table) { configs = std::move(table); }
};
