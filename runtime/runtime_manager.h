#pragma once
// The scheduler of the block runtime: the compiled programs of every scene
// ("groups"), the run status, the queues of actions and dynamic blocks, and one
// tick of the whole runtime per Update. Main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/entity_runner.h"
#include "runtime/heart_structs.h"
#include "runtime/heart_task.h"
#include "runtime/heart_task_manager.h"

namespace HeartMember {

class EventBus;
class RuntimeContext;
class RuntimeData;

class RuntimeManager {
  public:
    // The scheduler of `context`, which it shares with the context's other parts.
    explicit RuntimeManager(RuntimeContext& context);
    RuntimeManager(const RuntimeManager&) = delete;
    RuntimeManager& operator=(const RuntimeManager&) = delete;

    // The current runtime context's scheduler.
    static RuntimeManager& GetInstance();

    // Throws DuplicateKeyError for a group already loaded.
    void Load(std::vector<HeartStruct::CompiledEntity> compiledEntities,
              const std::string& groupId);
    void SetRunningGroup(const std::string& groupId);
    // Neither looks at the status: callers stop a run in progress first.
    void Run();
    void Debug(const std::string& entityId, const HeartStruct::BlockList& compiledBlock);
    void Stop() { InnerStop(true); }
    // One tick. Errors raised by behaviours, hooks or listeners leave it where
    // they happen; the next tick goes on from the state reached.
    void Update();

    // Both are dropped unless running or debugging.
    void SendAction(HeartStruct::HeartAction heartAction);
    void AddDynamicBlocks(const std::string& entityId, HeartStruct::BlockList compiledBlock);

    // A task for a behaviour to fill in and add (tasks made so cost less).
    std::shared_ptr<HeartTask> NewHeartTask(const std::string& blockId,
                                            const std::string& entityId) {
        return heartTaskManager.NewHeartTask(blockId, entityId);
    }
    // Inline: most block starts add a task.
    HeartTaskHandle AddHeartTask(std::shared_ptr<HeartTask> heartTask) {
        return heartTaskManager.AddHeartTask(std::move(heartTask));
    }
    void StopTask(const std::string& taskId);
    // A blocking task without life time: the block waits until the handle stops it.
    HeartTaskHandle GenerateThreadLock(const std::string& blockId, const std::string& entityId);
    bool IsBlocking(const BlockData* block) const;

    const std::optional<std::string>& GetCurrentRunningGroup() const { return currentRunningGroup; }
    bool IsGroupLoaded(const std::string& groupId) const { return FindGroup(groupId) != nullptr; }
    const std::vector<std::shared_ptr<EntityRunner>>& GetEntityRunners() const {
        return entityRunners;
    }
    // The run data and the bus of this runtime, for the behaviours it calls.
    RuntimeData& GetRuntimeData() { return runtimeData; }
    EventBus& GetEventBus() { return eventBus; }

  private:
    using Group = std::vector<HeartStruct::CompiledEntity>;

    bool IsActive() const;
    const Group* FindGroup(const std::string& groupId) const;
    void AddRunnersOf(const Group& group);

    void InnerStop(bool isManual);
    void StepCode();
    void UpdateDynamicBlocks();
    void UpdateActions();
    void RunDynamicBlocks(HeartStruct::DynamicBlocks dynamicBlocks);
    static BlockData GenerateEmptyEventBlock();
    std::shared_ptr<EntityRunner> AddEmptyEntityRunner(const std::string& entityId);
    std::shared_ptr<EntityRunner> FindOrAddEntityRunner(const std::string& entityId);
    void ClearRunningEntities();

    RuntimeContext& context;
    RuntimeData& runtimeData;
    HeartTaskManager& heartTaskManager;
    EventBus& eventBus;

    std::vector<std::pair<std::string, Group>> compiledEntitiesGroup;  // in load order
    std::optional<std::string> currentRunningGroup;
    bool changeGroupWhenRunning = false;
    std::deque<HeartStruct::HeartAction> heartActions;
    std::deque<HeartStruct::DynamicBlocks> dynamicBlocksNeedingAdd;
    // In creation order, which is the order actors step in.
    std::vector<std::shared_ptr<EntityRunner>> entityRunners;
    // Runners dropped by a stop or a group switch during a tick are let go when
    // the tick ends, since one of them may be the one stepping.
    int ticking = 0;
    std::vector<std::shared_ptr<EntityRunner>> droppedRunners;
};

}  // namespace HeartMember
