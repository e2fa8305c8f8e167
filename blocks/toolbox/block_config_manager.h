#pragma once
// The block editor's configurations and the toolbox's click sounds, built once
// per visit of the creation screen from the registered configurations, in
// toolbox order. Nothing changes the tables once they are built; the editor
// shares the configuration table instead of copying it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blocks/toolbox/block_config_template.h"
#include "framework/core/singleton.h"
#include "model/editor/block_config.h"

using BlockEffectMap = BlockTypeMap<int32_t>;

struct BlockConfigTables {
    std::shared_ptr<BlockConfigMap> configs = std::make_shared<BlockConfigMap>();
    BlockEffectMap effectConfigs;  // the sound id played when the type is tapped in the toolbox
};

// The tables of the types in blockList, in its order, from the rows that
// register them. A type without a row is left out of both; two rows for one
// type are a broken table and throw std::logic_error naming the type.
BlockConfigTables BuildBlockConfigTables(const std::vector<BlockConfigAttribute>& rows,
                                         const std::vector<std::string>& blockList);

// The rows of the 13 toolbox blocks.
const std::vector<BlockConfigAttribute>& ToolboxBlockConfigs();

class BlockConfigManager : public Singleton<BlockConfigManager> {
  public:
    // Builds the tables at once, so they are complete when the holder hands
    // the manager out. The loop's look depends on the screen's shape then.
    BlockConfigManager();

    const std::shared_ptr<const BlockConfigMap>& GetBlockConfigDict() const { return configs; }
    const BlockEffectMap& GetBlockEffectConfigDict() const { return effectConfigs; }

    std::shared_ptr<const BlockConfigMap> configs;
    BlockEffectMap effectConfigs;
    std::vector<std::string> blockList{"emoji",  "goTo",      "lookAt",   "visibility", "scale",
                                       "record", "switchBGM", "jumpOnto", "pickUp",     "putDown",
                                       "throw",  "wait",      "loop"};
};
