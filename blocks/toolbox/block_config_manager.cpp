/*
 * Turns the registered rows into two tables with the same keys, one of configurations and one of
 * click sounds. The block list decides which types appear and in what order, while the rows supply
 * the factories.
 */
#include "blocks/toolbox/block_config_manager.h"

#include <set>
#include <stdexcept>

namespace {

// The result points into rows, so it is valid only while that vector is unchanged.
const BlockConfigAttribute* FindRow(const std::vector<BlockConfigAttribute>& rows,
                                    const std::string& type) {
    for (const auto& row : rows)
        if (row.blockType == type) return &row;
    return nullptr;
}

void RefuseRepeatedTypes(const std::vector<BlockConfigAttribute>& rows) {
    std::set<std::string> seen;
    for (const auto& row : rows)
        if (!seen.insert(row.blockType).second)
            throw std::logic_error("two block configurations are registered for \"" +
                                   row.blockType + "\"");
}

}  // namespace

BlockConfigTables BuildBlockConfigTables(const std::vector<BlockConfigAttribute>& rows,
                                         const std::vector<std::string>& blockList) {
    // Checked first, because FindRow stops at the first match and would silently hide a second
    // row.
    RefuseRepeatedTypes(rows);
    BlockConfigTables tables;
    for (const auto& type : blockList) {
        const BlockConfigAttribute* row = FindRow(rows, type);
        if (!row) continue;
        std::unique_ptr<BlockConfigTemplate> config = row->factory(type);
        tables.configs->Add(type, config->GetBlockConfig());
        tables.effectConfigs.Add(type, config->GetClickEffectId());
    }
    return tables;
}

BlockConfigManager::BlockConfigManager() {
    // The member blockList is already filled here, since default member initialisers run before
    // the constructor's body.
    BlockConfigTables tables = BuildBlockConfigTables(ToolboxBlockConfigs(), blockList);
    configs = std::move(tables.configs);
    effectConfigs = std::move(tables.effectConfigs);
}
