#pragma once
// The block records the benchmarks' programs are made of: an id, a kind, a
// type and its parameters, with an empty child list a loop can fill.
#include <string>
#include <utility>
#include <vector>

#include "model/editor/block_data.h"

inline BlockData MakeBlock(std::string id, BlockKind kind, std::string type, ParamMap params = {}) {
    BlockData block;
    block.id = std::move(id);
    block.kind = kind;
    block.type = std::move(type);
    block.blockParams = std::move(params);
    block.childBlocks = std::vector<BlockData>{};
    return block;
}
