#include "runtime/heart_task_manager.h"

#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"

namespace HeartMember {
namespace {
bool IsBlockingTask(const HeartTask& task) { return task.blocking.value_or(false); }
}  // namespace

HeartTaskManager& HeartTaskManager::GetInstance() {
    return RuntimeContext::Current().heartTaskManager;
}

HeartTaskHandle HeartTaskManager::AddHeartTask(std::shared_ptr<HeartTask> task) {
    if (internalHeartTasks.contains(task->id))
        throw DuplicateKeyError("A task with id " + task->id + " has already been added");
    liveOrder_.push_back(task);
    internalHeartTasks.emplace(task->id, InternalHeartTask{task, std::nullopt, --liveOrder_.end()});
    if (IsBlockingTask(*task)) ++blockingNum[task->blockId];
    return HeartTaskHandle{[requests = std::weak_ptr(tasksNeedingDispose), id = task->id] {
        if (auto pending = requests.lock()) pending->push_back(id);
    }};
}

bool HeartTaskManager::IsBlocking(const std::string& blockId) const {
    return blockingNum.contains(blockId);
}

void HeartTaskManager::DisposeTask(const std::string& taskId) {
    tasksNeedingDispose->push_back(taskId);
}

void HeartTaskManager::Remove(std::unordered_map<std::string, InternalHeartTask>::iterator entry) {
    const HeartTask& task = *entry->second.heartTask;
    if (IsBlockingTask(task)) {
        auto count = blockingNum.find(task.blockId);
        if (count != blockingNum.end() && --count->second <= 0) blockingNum.erase(count);
    }
    liveOrder_.erase(entry->second.place);
    internalHeartTasks.erase(entry);
}

void HeartTaskManager::UpdateDispose() {
    for (const std::string& id : *tasksNeedingDispose) {
        auto entry = internalHeartTasks.find(id);
        if (entry != internalHeartTasks.end()) Remove(entry);
    }
    tasksNeedingDispose->clear();
}

void HeartTaskManager::Update() {
    // Callbacks may add tasks (first advanced next tick) or stop the runtime
    // (later tasks of the snapshot are gone and skipped).
    snapshot_.assign(liveOrder_.begin(), liveOrder_.end());
    // Emptied also when a callback throws: else a stop that follows the failed
    // tick would leave the snapshot holding every task and what it captured.
    struct ForgetSnapshot {
        std::vector<std::shared_ptr<HeartTask>>& snapshot;
        ~ForgetSnapshot() { snapshot.clear(); }
    } forget{snapshot_};
    for (const auto& task : snapshot_) UpdateHeartTask(task->id);
}

void HeartTaskManager::UpdateHeartTask(const std::string& taskId) {
    auto entry = internalHeartTasks.find(taskId);
    if (entry == internalHeartTasks.end()) return;
    // Keep the task alive through its callbacks, whatever they clear.
    std::shared_ptr<HeartTask> task = entry->second.heartTask;
    const auto now = engine::WallClock::Now();

    if (!entry->second.startTick) {
        if (task->onStart) task->onStart();
        // A failing start callback leaves the task unstarted: it starts again next tick.
        auto stillLive = internalHeartTasks.find(taskId);
        if (stillLive != internalHeartTasks.end()) stillLive->second.startTick = now;
        return;
    }
    if (!task->lifeTime) {
        if (task->onTick) task->onTick();
        return;
    }
    const double elapsed = engine::SecondsBetween(*entry->second.startTick, now);
    const double lifeTime = *task->lifeTime;
    if (elapsed < lifeTime) {
        if (task->onTick) task->onTick();
    } else if (elapsed > lifeTime) {
        if (task->onEnd) task->onEnd();
        DisposeTask(taskId);
    }
}

void HeartTaskManager::Clear() {
    internalHeartTasks.clear();
    liveOrder_.clear();
    blockingNum.clear();
    tasksNeedingDispose->clear();
}

}  // namespace HeartMember
