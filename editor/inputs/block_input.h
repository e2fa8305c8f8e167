#pragma once
// What blocks, drag and drop and the creation screen know of a block's one
// input, whatever its kind: the parameter key it writes, its block, and how
// it is readied from the block's configuration. The value, Set, Show and
// Hide are the popup input's (KInput); a block holds its input as that.
#include <string>

#include "engine/core/ref.h"
#include "model/editor/block_config.h"

namespace Zodur {

class Block;
class KInput;

inline constexpr const char* INPUT_ERROR_PICTURE = "Block/icon_interactive_input_error";

class IBlockInput {
  public:
    virtual ~IBlockInput() = default;

    // The parameter key ("TARGET", "WAIT_TIME", "NUM" ...).
    std::string id;
    engine::Ref<Block> parentBlock;

    virtual BlockInputType type() const = 0;
    // Takes the key, the options with the first one as value, or the
    // callbacks of an interactive input (no value event).
    virtual void Configure(const BlockInputConfig& config) = 0;
};

// The block input behind a popup input; null for another kind of input.
IBlockInput* AsBlockInput(KInput* input);

}  // namespace Zodur
