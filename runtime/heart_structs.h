#pragma once
// The plain records that travel into and out of the runtime.
#include <optional>
#include <string>
#include <vector>

#include "model/editor/block_data.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"

namespace HeartStruct {

using BlockList = std::vector<BlockData>;

// One actor's programs, each headed by its EVENT block.
struct CompiledEntity {
    std::string entityId;
    std::vector<BlockList> compiledBlocks;
};

// Something for an actor's runner to react to: an event name, the id of a
// "then" block, or the type of a generated event block.
struct HeartAction {
    HeartAction(std::string entityId, std::string blockType,
                std::optional<ParamMap> actionParams = std::nullopt,
                std::optional<HeartMember::HeartTaskHandle> heartTaskHandle = std::nullopt)
        : entityId(std::move(entityId)),
          blockType(std::move(blockType)),
          actionParams(std::move(actionParams)),
          heartTaskHandle(std::move(heartTaskHandle)) {}

    std::string entityId;
    std::string blockType;
    std::optional<ParamMap> actionParams;  // {"eventType": "THEN"} on a hand-over
    std::optional<HeartMember::HeartTaskHandle> heartTaskHandle;  // the caller's lock
};

// A block list that an actor runs once as an extra script.
struct DynamicBlocks {
    std::string entityId;
    BlockList compiledBlock;
};

struct EventOptions {
    bool once = false;
};

// The argument of the events that carry none.
struct EmptyArgs {};

struct StopArgs {
    bool isManual = false;
};

// The step events name the block and the actor by reference to the runner's
// own records, which outlive every listener's call (also a call that stops
// the runtime) but not the send: a listener that keeps either for later keeps
// a copy.
struct StepStartArgs {
    const BlockData& currBlock;
    const std::string& entityId;
    float expectedLifeTime = 0;  // 0 when the behaviour stated none
};

struct StepStopArgs {
    const BlockData& currBlock;
    const std::string& entityId;
};

}  // namespace HeartStruct
