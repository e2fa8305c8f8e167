#include "runtime/heart_task_manager.h"

#include <utility>

#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"
#include "runtime/task_ids.h"

namespace HeartMember {

HeartTaskManager& HeartTaskManager::GetInstance() {
    return RuntimeContext::Current().heartTaskManager;
}

HeartTaskHandle HeartTaskManager::AddHeartTask(std::shared_ptr<HeartTask> task) {
    const std::size_t idHash = HashTaskId(task->id);
    const bool grows = freePlaces_.empty();
    const uint32_t place = grows ? static_cast<uint32_t>(places_.size()) : freePlaces_.back();
    const uint32_t holder = internalHeartTasks.InsertUnlessFound(
        idHash, place, [&](uint32_t candidate) { return places_[candidate].id == task->id; });
    if (holder != TaskIdIndex::none)
        throw DuplicateKeyError("A task with id " + task->id + " has already been added");
    if (grows) {
        places_.emplace_back();
        ++placeCount_;
    } else {
        freePlaces_.pop_back();
    }
    const TaskRef ref{place, ++nextSerial_};
    InternalHeartTask& entry = places_[place];
    entry.serial = ref.serial;
    entry.id.assign(task->id);
    entry.idHash = idHash;
    entry.blockingCount = nullptr;
    if (task->blocking.value_or(false)) {
        entry.blockingCount = &CountOf(task->blockId);
        ++entry.blockingCount->live;
    }
    entry.heartTask = std::move(task);
    liveOrder_.push_back(ref);
    return HeartTaskHandle{{tasksNeedingDispose, ref}};
}

bool HeartTaskManager::IsBlocking(const std::string& blockId) const {
    auto count = blockingNum.find(blockId);
    return count != blockingNum.end() && count->second->live > 0;
}

BlockCount& HeartTaskManager::LookUpCount(const std::string& blockId) {
    auto [count, added] = blockingNum.try_emplace(blockId, nullptr);
    if (added) count->second = &counts_.emplace_back();
    return *count->second;
}

void HeartTaskManager::DisposeTask(const std::string& taskId) {
    tasksNeedingDispose->emplace_back(taskId);
}

TaskRef HeartTaskManager::FindById(const std::string& taskId, std::size_t hash) const {
    const uint32_t place = internalHeartTasks.Find(
        hash, [&](uint32_t candidate) { return places_[candidate].id == taskId; });
    if (place == TaskIdIndex::none) return {};
    return {place, places_[place].serial};
}

HeartTaskManager::InternalHeartTask* HeartTaskManager::Find(TaskRef task) {
    if (task.place >= placeCount_) return nullptr;
    InternalHeartTask& entry = places_[task.place];
    return entry.heartTask && entry.serial == task.serial ? &entry : nullptr;
}

void HeartTaskManager::Remove(TaskRef task) {
    InternalHeartTask& entry = places_[task.place];
    if (BlockCount* count = entry.blockingCount; count && --count->live <= 0) {
        if (count->sleeper != BlockCount::noSleeper) {
            asleep_[count->sleeper / 64] &= ~(uint64_t{1} << (count->sleeper % 64));
            count->sleeper = BlockCount::noSleeper;
        }
    }
    internalHeartTasks.Erase(entry.idHash, task.place);
    // Let go of the task last: what its callbacks hold may call back in here.
    std::shared_ptr<HeartTask> removed = std::move(entry.heartTask);
    entry.startTick.reset();
    entry.blockingCount = nullptr;
    freePlaces_.push_back(task.place);
    if (updating_) {
        dropped_.push_back(std::move(removed));
    } else if (removed.use_count() == 1) {
        RecycleTaskId(std::move(removed->id));  // nobody else can read it now
    }
}

void HeartTaskManager::UpdateDispose() {
    if (tasksNeedingDispose->empty()) return;
    // Requests made while this batch is removed wait for the next step.
    std::swap(*tasksNeedingDispose, disposing_);
    for (const DisposeRequest& request : disposing_) {
        TaskRef task = request.task;
        if (task.place == TaskRef::noPlace) {
            task = FindById(request.taskId, HashTaskId(request.taskId));
        }
        if (Find(task)) Remove(task);
    }
    disposing_.clear();
    std::erase_if(liveOrder_, [this](TaskRef task) { return !Find(task); });
}

// Inlined: the tick calls it for every live task, most of which only tick.
[[gnu::always_inline]] inline void HeartTaskManager::Advance(
    TaskRef ref, const engine::WallClock::Reader& clock) {
    InternalHeartTask* entry = Find(ref);
    if (!entry) return;
    // The task outlives its callbacks, whatever they remove (see Remove). The
    // entry itself may move when a callback adds a task: find it again after one.
    HeartTask& task = *entry->heartTask;
    const auto now = clock.Now();

    if (!entry->startTick) {
        if (task.onStart) task.onStart();
        // A failing start callback leaves the task unstarted: it starts again next tick.
        if (InternalHeartTask* stillLive = Find(ref)) stillLive->startTick = now;
        return;
    }
    if (!task.lifeTime) {
        if (task.onTick) task.onTick();
        return;
    }
    const double elapsed = engine::SecondsBetween(*entry->startTick, now);
    const double lifeTime = *task.lifeTime;
    if (elapsed < lifeTime) {
        if (task.onTick) task.onTick();
    } else if (elapsed > lifeTime) {
        if (task.onEnd) task.onEnd();
        tasksNeedingDispose->emplace_back(ref);
    }
}

void HeartTaskManager::Update() {
    // Callbacks may add tasks (first advanced next tick) or stop the runtime
    // (later tasks of the snapshot are gone and skipped).
    std::vector<TaskRef> snapshot = std::move(snapshot_);
    snapshot.assign(liveOrder_.begin(), liveOrder_.end());
    struct Updating {
        HeartTaskManager& manager;
        explicit Updating(HeartTaskManager& m) : manager(m) { ++manager.updating_; }
        ~Updating() {
            if (--manager.updating_ == 0) std::exchange(manager.dropped_, {});
        }
    } updating{*this};
    const engine::WallClock::Reader clock;
    for (TaskRef task : snapshot) Advance(task, clock);
    snapshot_ = std::move(snapshot);  // keeps its room for the next tick
}

void HeartTaskManager::UpdateHeartTask(const std::string& taskId) {
    Advance(FindById(taskId, HashTaskId(taskId)), engine::WallClock::Reader());
}

void HeartTaskManager::Clear() {
    // Emptied before anything is let go: what the tasks' callbacks hold may
    // call back in here, and must find the manager empty.
    auto places = std::exchange(places_, {});
    placeCount_ = 0;
    internalHeartTasks.Clear();
    blockingNum.clear();
    counts_.clear();
    asleep_.clear();
    freePlaces_.clear();
    liveOrder_.clear();
    tasksNeedingDispose->clear();
    ++clears_;
    if (updating_) {
        for (auto& entry : places) {
            if (entry.heartTask) dropped_.push_back(std::move(entry.heartTask));
        }
    }
}

}  // namespace HeartMember
