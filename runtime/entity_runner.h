#pragma once
// One actor's part in a run: its scripts, and the stack of those started. On
// each step the script on top advances by at most one block.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/heart_structs.h"
#include "runtime/heart_task.h"
#include "runtime/runner.h"

namespace HeartMember {

class RuntimeContext;

// Copies share one runner.
struct RunnableScript {
    BlockData eventBlock;  // its id names the script, its type is what actions match
    std::shared_ptr<Runner> runner;
    bool isDynamic = false;                          // made at run time; removed when it finishes
    std::optional<HeartTaskHandle> heartTaskHandle;  // stopped when it finishes
};

class EntityRunner {
  public:
    // One script per block list headed by an EVENT block; nothing is pushed.
    EntityRunner(RuntimeContext& context, const HeartStruct::CompiledEntity& compiledEntity);

    void RunEventBlock(const HeartStruct::HeartAction& action);
    // Appends a dynamic script without pushing it.
    void AddDynamicRunnableScript(BlockData eventBlock, HeartStruct::BlockList blocks,
                                  const HeartStruct::HeartAction& action);
    // Makes the script that runs a "then" block's body on this actor.
    void AddThenResponderScript(const HeartStruct::HeartAction& action);
    // After IsWaiting has answered false, with nothing run since: advances
    // the script on top. True = busy, false = idle. Inline: every busy actor
    // steps on every tick that it does not wait.
    bool Step() {
        if (!top) return false;
        // The runner outlives its step whatever the step's listeners do: a
        // stop during a tick keeps the entity runners until the tick ends.
        if (!top->RunStep()) PopFinished();
        return true;
    }
    // Whether the script on top waits for its block's blocking tasks, so that
    // a step would run nothing. Inline: most busy actors only wait, every tick.
    bool IsWaiting() { return top && top->IsWaiting(); }
    // After IsWaiting has answered true: the count of blocking tasks waited on.
    const BlockingCount& WaitingOn() const { return top->WaitingOn(); }

    const std::string& GetEntityId() const { return entityId; }
    const std::vector<RunnableScript>& GetRunnableScripts() const { return runnableScripts; }

  private:
    // The script on top has finished: off the stack, and back to its start.
    void PopFinished();
    bool IsOnStack(const std::string& eventBlockId) const;
    void RemoveScript(const std::string& eventBlockId);

    RuntimeContext& context;
    std::string entityId;
    std::vector<RunnableScript> runnableScripts;      // in creation order
    std::vector<RunnableScript> runnableScriptStack;  // back = the script that steps
    Runner* top = nullptr;  // the runner of the stack's top, at hand for every step
};

}  // namespace HeartMember
