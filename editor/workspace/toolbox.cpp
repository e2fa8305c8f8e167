/*
 * Fills the palette by instantiating a template for each block configuration and setting the block
 * up with that configuration's kind and type.
 */
#include "editor/workspace/toolbox.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"

namespace Zodur {

void Toolbox::Start() {
    if (!blockConfigs) blockConfigs = gameObject()->GetComponentInParent<BlockConfigs>(true);
    InitBlocks();
}

// Adds to toolboxContent and removes nothing, so each further call, also through BuildToolbox,
// adds another set of blocks.
void Toolbox::InitBlocks() {
    if (!blockConfigs || !blockConfigs->configs) {
        engine::Log::Error("Trying to init toolbox blocks without controller. ");
        return;
    }
    if (!toolboxContent) return;
    for (const auto& [type, config] : *blockConfigs->configs) {
        const std::string& path =
            config.kind == BlockKind::SURROUNDING ? cBlockPrefab : blockPrefab;
        engine::GameObject* object =
            engine::Resources::InstantiateTemplate(path, toolboxContent.get());
        Block* block = object ? object->GetComponent<Block>() : nullptr;
        if (!block) continue;
        BlockData data;
        data.kind = config.kind;
        data.type = type;
        data.childBlocks.emplace();
        // A block that cannot be set up is taken out again, and the loop goes on with the next
        // type.
        if (!block->Setup(data, this)) block->RemoveSelf();
    }
}

}  // namespace Zodur
