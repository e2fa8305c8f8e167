/*
 * Turns queued actions and block lists into steps of entity runners, one tick per Update. A tick
 * updates the tasks, makes dynamic blocks into scripts with an action each, hands the actions to
 * their runners and then steps the runners that are awake. Run and Debug fill the runner list and
 * set the status that opens both queues; a stop closes them by clearing the status first. A step
 * may stop the run or switch the group from inside the loop, so runners dropped during a tick live
 * until it ends.
 */
#include "runtime/runtime_manager.h"

#include <exception>
#include <iterator>
#include <utility>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "runtime/event_bus.h"
#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"

namespace HeartMember {

RuntimeManager& RuntimeManager::GetInstance() { return RuntimeContext::Current().runtimeManager; }

// Binds to the context's other parts while the context is still being built, which works because
// the scheduler is its last member.
RuntimeManager::RuntimeManager(RuntimeContext& context)
    : context(context),
      runtimeData(context.runtimeData),
      heartTaskManager(context.heartTaskManager),
      eventBus(context.eventBus) {}

bool RuntimeManager::IsActive() const {
    return runtimeData.GetIsRunning() || runtimeData.GetIsDebugging();
}

// The pointer leads into the group vector: a later Load may move the groups and a stop clears
// them, so it must not be kept across either.
const RuntimeManager::Group* RuntimeManager::FindGroup(const std::string& groupId) const {
    for (const auto& [id, group] : compiledEntitiesGroup) {
        if (id == groupId) return &group;
    }
    return nullptr;
}

void RuntimeManager::Load(std::vector<HeartStruct::CompiledEntity> compiledEntities,
                          const std::string& groupId) {
    if (FindGroup(groupId))
        throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                groupId);
    compiledEntitiesGroup.emplace_back(groupId, std::move(compiledEntities));
}

void RuntimeManager::AddRunnersOf(const Group& group) {
    for (const auto& entity : group)
        entityRunners.push_back(std::make_shared<EntityRunner>(context, entity));
}

// During a debug run this stops the run and leaves the selected group as it was. While stopped it
// just records the id for the next Run.
void RuntimeManager::SetRunningGroup(const std::string& groupId) {
    if (runtimeData.GetIsDebugging()) {
        InnerStop(true);
        return;
    }
    const Group* group = FindGroup(groupId);
    if (!group) {
        engine::Log::Error("cannot find group id");
        return;
    }
    currentRunningGroup = groupId;
    if (runtimeData.GetIsRunning()) {
        // Makes StepCode leave its loop when the switch came from a runner's own step.
        changeGroupWhenRunning = true;
        ClearRunningEntities();
        AddRunnersOf(*group);
    }
}

void RuntimeManager::Run() {
    if (compiledEntitiesGroup.empty()) {
        engine::Log::Error("try to run without load compiledEntities");
        return;
    }
    // The selection outlives a stop, so a later run looks for the same id among the groups loaded
    // by then.
    if (!currentRunningGroup) currentRunningGroup = compiledEntitiesGroup.front().first;
    const Group* group = FindGroup(*currentRunningGroup);
    if (!group) {
        engine::Log::Error("cannot find current running group id");
        return;
    }
    AddRunnersOf(*group);
    // Set before the event goes out, so that actions sent by its listeners are queued rather than
    // dropped.
    runtimeData.SetRunStatus(RunStatus::RUNNING);
    eventBus.run.Send(EventBus::emptyArgs);
}

void RuntimeManager::Debug(const std::string& entityId,
                           const HeartStruct::BlockList& compiledBlock) {
    // The generated event block heads the list, and the action sent at the end carries its unique
    // type, which starts this script. That action has to follow the status change, or SendAction
    // would drop it.
    BlockData eventBlock = GenerateEmptyEventBlock();
    HeartStruct::BlockList blocks;
    blocks.reserve(compiledBlock.size() + 1);
    blocks.push_back(eventBlock);
    blocks.insert(blocks.end(), compiledBlock.begin(), compiledBlock.end());
    entityRunners.push_back(std::make_shared<EntityRunner>(
        context, HeartStruct::CompiledEntity{entityId, {std::move(blocks)}}));
    runtimeData.SetRunStatus(RunStatus::DEBUGGING);
    eventBus.debug.Send(EventBus::emptyArgs);
    SendAction(HeartStruct::HeartAction(entityId, eventBlock.type));
}

void RuntimeManager::InnerStop(bool isManual) {
    runtimeData.Clear();
    // Listeners see the status STOPPED already. One that fails must not leave
    // runners, tasks and groups behind, or no later run could load: the clean-up
    // is finished and the error passed on afterwards.
    std::exception_ptr failure;
    try {
        // Loops over copies, because a listener may change the runner list; the shared pointers
        // keep the runners alive meanwhile.
        const auto runners = entityRunners;
        for (const auto& runner : runners) {
            const auto scripts = runner->GetRunnableScripts();
            for (const auto& script : scripts) {
                if (const BlockData* block = script.runner->GetCurrentBlock())
                    eventBus.stepStop.Send({*block, runner->GetEntityId()});
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    ClearRunningEntities();
    compiledEntitiesGroup.clear();
    // Sent after the clean-up, so a listener can load the same group ids again.
    eventBus.stop.Send(HeartStruct::StopArgs{isManual});
    if (failure) std::rethrow_exception(failure);
}

void RuntimeManager::ClearRunningEntities() {
    heartTaskManager.Clear();
    heartActions.clear();
    dynamicBlocksNeedingAdd.clear();
    if (ticking) {
        droppedRunners.insert(droppedRunners.end(), std::make_move_iterator(entityRunners.begin()),
                              std::make_move_iterator(entityRunners.end()));
    }
    entityRunners.clear();
}

void RuntimeManager::Update() {
    if (!IsActive()) return;
    struct Ticking {
        RuntimeManager& manager;
        explicit Ticking(RuntimeManager& m) : manager(m) { ++manager.ticking; }
        // A count rather than a flag, as a tick may be started within another: the inner one takes
        // it from 2 to 1 and frees nothing, the outer one reaches 0 and lets the runners go.
        ~Ticking() {
            if (--manager.ticking == 0) std::exchange(manager.droppedRunners, {});
        }
    } ticking{*this};
    heartTaskManager.UpdateDispose();
    heartTaskManager.Update();
    StepCode();
}

void RuntimeManager::StepCode() {
    // Dynamic blocks come before actions because each list queues the action that starts it, which
    // UpdateActions then delivers in this same tick.
    UpdateDynamicBlocks();
    UpdateActions();
    std::size_t idled = 0;
    // A runner that waits on its block's blocking tasks sleeps, busy, until
    // the block's count falls to 0 at a dispose step or an action arrives:
    // nothing else can end its wait, and most busy runners only wait.
    for (std::size_t i = heartTaskManager.NextAwake(0); i < entityRunners.size();
         i = heartTaskManager.NextAwake(i + 1)) {
        // Refers to the runner itself, not to its slot in the vector, so it stays valid if a step
        // adds runners or drops this one.
        EntityRunner& runner = *entityRunners[i];
        // Busy; and as nothing runs, nothing can have stopped the run.
        if (runner.IsWaiting()) {
            heartTaskManager.Sleep(runner.WaitingOn(), static_cast<uint32_t>(i));
            continue;
        }
        const bool busy = runner.Step();
        // After a stop or a switch the index no longer belongs to the list it was counted in, and
        // the idle test below would compare against other runners.
        if (!IsActive() || changeGroupWhenRunning) {
            changeGroupWhenRunning = false;
            return;
        }
        if (!busy) ++idled;
    }
    // Sleeping runners are skipped and so not counted: with three runners, two idle and one
    // asleep, 2 differs from 3 and the run goes on. An empty list counts as idle.
    if (idled != entityRunners.size()) return;
    if (runtimeData.GetIsDebugging()) {
        InnerStop(false);
    } else if (runtimeData.GetIsRunning()) {
        eventBus.idle.Send(EventBus::emptyArgs);
    }
}

void RuntimeManager::UpdateDynamicBlocks() {
    while (!dynamicBlocksNeedingAdd.empty()) {
        HeartStruct::DynamicBlocks next = std::move(dynamicBlocksNeedingAdd.front());
        dynamicBlocksNeedingAdd.pop_front();
        RunDynamicBlocks(std::move(next));
    }
}

void RuntimeManager::UpdateActions() {
    // A script pushed, or whatever a trigger function does, may end a wait.
    if (!heartActions.empty()) heartTaskManager.WakeAll();
    while (!heartActions.empty()) {
        // Taken off the queue before it runs, so an action that throws is not repeated next tick,
        // and a stop that clears the queue leaves this one intact.
        HeartStruct::HeartAction action = std::move(heartActions.front());
        heartActions.pop_front();
        FindOrAddEntityRunner(action.entityId)->RunEventBlock(action);
    }
}

void RuntimeManager::RunDynamicBlocks(HeartStruct::DynamicBlocks dynamicBlocks) {
    BlockData eventBlock = GenerateEmptyEventBlock();
    // Copies the type now, since the event block is moved into the script next.
    HeartStruct::HeartAction action(dynamicBlocks.entityId, eventBlock.type);
    FindOrAddEntityRunner(dynamicBlocks.entityId)
        ->AddDynamicRunnableScript(std::move(eventBlock), std::move(dynamicBlocks.compiledBlock),
                                   action);
    SendAction(std::move(action));
}

BlockData RuntimeManager::GenerateEmptyEventBlock() {
    BlockData block;
    block.id = engine::NewGuid();
    block.kind = BlockKind::EVENT;
    block.type = block.id;  // unique, so its action reaches this one script
    return block;
}

std::shared_ptr<EntityRunner> RuntimeManager::AddEmptyEntityRunner(const std::string& entityId) {
    auto runner =
        std::make_shared<EntityRunner>(context, HeartStruct::CompiledEntity{entityId, {}});
    entityRunners.push_back(runner);
    return runner;
}

// An entity without a runner gets an empty one at the end of the list, so it steps after those
// already there.
std::shared_ptr<EntityRunner> RuntimeManager::FindOrAddEntityRunner(const std::string& entityId) {
    for (const auto& runner : entityRunners) {
        if (runner->GetEntityId() == entityId) return runner;
    }
    return AddEmptyEntityRunner(entityId);
}

void RuntimeManager::SendAction(HeartStruct::HeartAction heartAction) {
    if (IsActive()) heartActions.push_back(std::move(heartAction));
}

void RuntimeManager::AddDynamicBlocks(const std::string& entityId,
                                      HeartStruct::BlockList compiledBlock) {
    if (IsActive()) dynamicBlocksNeedingAdd.push_back({entityId, std::move(compiledBlock)});
}

void RuntimeManager::StopTask(const std::string& taskId) { heartTaskManager.DisposeTask(taskId); }

HeartTaskHandle RuntimeManager::GenerateThreadLock(const std::string& blockId,
                                                   const std::string& entityId) {
    auto lock = heartTaskManager.NewHeartTask(blockId, entityId);
    lock->blocking = true;
    return heartTaskManager.AddHeartTask(std::move(lock));
}

bool RuntimeManager::IsBlocking(const BlockData* block) const {
    return block && heartTaskManager.IsBlocking(block->id);
}

}  // namespace HeartMember
