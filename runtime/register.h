#pragma once
// The process-wide tables through which the runtime finds behaviour; it holds
// none of its own.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "editor/model/param_map.h"
#include "runtime/heart_structs.h"

namespace HeartMember {

class RuntimeManager;

// Work a behaviour leaves pending: the runtime passes `whenDone` the callback
// to call once, on the main thread, when the work has completed. The block
// waits until then.
struct BlockAwaitable {
    std::function<void(std::function<void()> completed)> whenDone;
};

// The behaviour of a block type.
using DomainFunction = std::function<std::optional<BlockAwaitable>(
    const ParamMap& blockParams, const std::string& blockId, const std::string& entityId,
    RuntimeManager& runtimeManager)>;
// False keeps the script headed by that event block from starting.
using EventTriggerFunction =
    std::function<bool(const HeartStruct::HeartAction& action, const ParamMap& blockParams,
                       const std::string& blockId, const std::string& entityId)>;
// False leaves a current block unstarted; it is still reported and passed.
using ShouldRunHandle = std::function<bool(const ParamMap& blockParams, const std::string& blockId,
                                           const std::string& entityId)>;

using DomainFunctionTable = std::unordered_map<std::string, DomainFunction>;
using EventTriggerFunctionTable = std::unordered_map<std::string, EventTriggerFunction>;
using ShouldRunTable = std::unordered_map<std::string, ShouldRunHandle>;

class Register {
  public:
    static inline DomainFunctionTable functionDict;
    static inline EventTriggerFunctionTable eventTriggerFunctionDict;
    static inline ShouldRunTable shouldRunDict;

    // Each replaces its table as a whole.
    static void DomainFunctions(DomainFunctionTable table) { functionDict = std::move(table); }
    static void EventTriggerFunctions(EventTriggerFunctionTable table) {
        eventTriggerFunctionDict = std::move(table);
    }
    // Replaces an earlier hook of the type.
    static void UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook) {
        shouldRunDict[blockType] = std::move(shouldRunHook);
    }

    static void ResetForTests() {
        functionDict.clear();
        eventTriggerFunctionDict.clear();
        shouldRunDict.clear();
    }
};

}  // namespace HeartMember
