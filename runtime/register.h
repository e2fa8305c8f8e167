#pragma once
// The tables through which the runtime finds behaviour; the runtime holds no
// behaviour of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "model/editor/param_map.h"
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

// The tables through which the runtime finds behaviour. Each is replaced
// whole (copy on write): a lookup holds the table it found its entry in, so a
// behaviour that installs another table during its own call is not freed
// under itself.
class Register {
  public:
    // The current runtime context's tables.
    static Register& GetInstance();

    // Each replaces its table as a whole.
    void DomainFunctions(DomainFunctionTable table);
    void EventTriggerFunctions(EventTriggerFunctionTable table);
    // Replaces an earlier hook of the type.
    void UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook);

    // A caller that calls an entry holds a copy of the table for the call.
    const std::shared_ptr<const DomainFunctionTable>& functionDict() const { return functionDict_; }
    const std::shared_ptr<const EventTriggerFunctionTable>& eventTriggerFunctionDict() const {
        return eventTriggerFunctionDict_;
    }
    const std::shared_ptr<const ShouldRunTable>& shouldRunDict() const { return shouldRunDict_; }
    // Goes up whenever a table is replaced: a caller that keeps copies of the
    // tables, and what it found in them, looks again only after it has moved.
    uint64_t generation() const { return generation_; }

  private:
    std::shared_ptr<const DomainFunctionTable> functionDict_ =
        std::make_shared<const DomainFunctionTable>();
    std::shared_ptr<const EventTriggerFunctionTable> eventTriggerFunctionDict_ =
        std::make_shared<const EventTriggerFunctionTable>();
    std::shared_ptr<const ShouldRunTable> shouldRunDict_ = std::make_shared<const ShouldRunTable>();
    uint64_t generation_ = 0;
};

}  // namespace HeartMember
