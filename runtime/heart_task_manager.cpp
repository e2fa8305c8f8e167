#include "runtime/heart_task_manager.h"

#include <utility>

#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"
#include "runtime/task_ids.h"

namespace HeartMember {

HeartTaskManager& HeartTaskManager::GetInstance() {
    return RuntimeContext::Current().heartTaskManager;
}

HeartTaskManager::~HeartTaskManager() {
    for (InternalHeartTask& entry : places_) {
        if (entry.heartTask && entry.heartTask->manager_ == this)
            entry.heartTask->manager_ = nullptr;
    }
}

HeartTaskHandle HeartTaskManager::AddHeartTask(std::shared_ptr<HeartTask> task) {
    if (task->manager_ == this)
        throw DuplicateKeyError("A task with id " + task->id() + " has already been added");
    uint32_t place;
    if (freePlaces_.empty()) {
        place = placeCount_++;
        places_.emplace_back();
    } else {
        place = freePlaces_.back();
        freePlaces_.pop_back();
    }
    const TaskRef ref{place, ++nextSerial_};
    InternalHeartTask& entry = places_[place];
    entry.serial = ref.serial;
    entry.blockingCount = nullptr;
    if (task->blocking.value_or(false)) {
        entry.blockingCount =
            task->count_ && task->countClears_ == clears_ ? task->count_ : &CountOf(task->blockId);
        ++entry.blockingCount->live;
    }
    ++liveCount_;
    HeartTask& added = *task;
    entry.heartTask = std::move(task);
    liveOrder_.push_back(ref);
    if (!added.manager_) {
        added.manager_ = this;
        added.place_ = place;
        if (!added.id_.empty()) IndexId(place);
    } else {
        IndexId(place);  // added to another manager as well: found here by id alone
    }
    return HeartTaskHandle{{tasksNeedingDispose, ref}};
}

void HeartTaskManager::IndexId(uint32_t place) {
    InternalHeartTask& entry = places_[place];
    entry.idHash = HashTaskId(entry.heartTask->id());
    entry.indexed = true;
    internalHeartTasks.Insert(entry.idHash, place);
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
    tasksNeedingDispose->push_back({TaskRef::noPlace, disposeIds_.size()});
    disposeIds_.push_back(taskId);
}

TaskRef HeartTaskManager::FindById(const std::string& taskId) const {
    const uint32_t place = internalHeartTasks.Find(HashTaskId(taskId), [&](uint32_t candidate) {
        return places_[candidate].heartTask->id_ == taskId;
    });
    if (place == TaskIdIndex::none) return {};
    return {place, places_[place].serial};
}

HeartTaskManager::InternalHeartTask* HeartTaskManager::Find(TaskRef task) {
    if (task.place >= placeCount_) return nullptr;
    InternalHeartTask& entry = places_[task.place];
    return entry.serial == task.serial ? &entry : nullptr;
}

// Inlined: the dispose step removes nearly every task that ends.
[[gnu::always_inline]] inline void HeartTaskManager::Remove(TaskRef task) {
    InternalHeartTask& entry = places_[task.place];
    if (BlockCount* count = entry.blockingCount; count && --count->live <= 0) {
        if (count->sleeper != BlockCount::noSleeper) {
            asleep_[count->sleeper / 64] &= ~(uint64_t{1} << (count->sleeper % 64));
            count->sleeper = BlockCount::noSleeper;
        }
    }
    if (entry.indexed) internalHeartTasks.Erase(entry.idHash, task.place);
    entry.indexed = false;
    entry.serial = 0;  // no reference names a free place
    --liveCount_;
    // Let go of the task last: what its callbacks hold may call back in here.
    std::shared_ptr<HeartTask> removed = std::move(entry.heartTask);
    if (removed->manager_ == this) removed->manager_ = nullptr;
    entry.startTick.reset();
    entry.blockingCount = nullptr;
    freePlaces_.push_back(task.place);
    if (updating_) {
        dropped_.push_back(std::move(removed));
    } else if (removed.use_count() == 1 && !removed->id_.empty()) {
        RecycleTaskId(std::move(removed->id_));  // nobody else can read it now
    }
}

void HeartTaskManager::UpdateDispose() {
    if (tasksNeedingDispose->empty()) return;
    // Requests made while this batch is removed wait for the next step.
    std::swap(*tasksNeedingDispose, disposing_);
    std::swap(disposeIds_, disposingIds_);
    for (TaskRef task : disposing_) {
        if (task.place == TaskRef::noPlace) task = FindById(disposingIds_[task.serial]);
        if (Find(task)) Remove(task);
    }
    disposing_.clear();
    disposingIds_.clear();
    // Not while Update walks the order (a callback may tick the runtime):
    // the walk would pass over tasks. The gone are skipped until the next step.
    if (!updating_) std::erase_if(liveOrder_, [this](TaskRef task) { return !Find(task); });
}

// Inlined: the tick calls it for every live task, most of which only tick.
[[gnu::always_inline]] inline void HeartTaskManager::Advance(InternalHeartTask& entry, TaskRef ref,
                                                             engine::WallClock::TimePoint now) {
    // The task outlives its callbacks, whatever they remove (see Remove). The
    // entry itself may move when a callback adds a task: find it again after one.
    HeartTask& task = *entry.heartTask;

    if (!entry.startTick) {
        if (task.onStart) task.onStart();
        // A failing start callback leaves the task unstarted: it starts again next tick.
        if (InternalHeartTask* stillLive = Find(ref)) stillLive->startTick = now;
        return;
    }
    if (!task.lifeTime) {
        if (task.onTick) task.onTick();
        return;
    }
    const double elapsed = engine::SecondsBetween(*entry.startTick, now);
    const double lifeTime = *task.lifeTime;
    if (elapsed < lifeTime) {
        if (task.onTick) task.onTick();
    } else if (elapsed > lifeTime) {
        if (task.onEnd) task.onEnd();
        tasksNeedingDispose->push_back(ref);
    }
}

void HeartTaskManager::Update() {
    // Walks the order as it stood when it began. Callbacks may add tasks
    // (first advanced next tick), which come after it with later serials; or
    // stop the runtime, which empties it (what it held is gone and skipped).
    // Nothing else takes tasks out of the order while the walk runs.
    struct Updating {
        HeartTaskManager& manager;
        explicit Updating(HeartTaskManager& m) : manager(m) { ++manager.updating_; }
        ~Updating() {
            if (--manager.updating_ == 0) std::exchange(manager.dropped_, {});
        }
    } updating{*this};
    const uint64_t lastSerial = nextSerial_;
    // One instant for the whole tick: every task of it starts, ticks and ends
    // against the same time, whatever its callbacks take.
    const engine::WallClock::TimePoint now = engine::WallClock::Now();
    for (std::size_t i = 0; i < liveOrder_.size(); ++i) {
        const TaskRef task = liveOrder_[i];
        if (task.serial > lastSerial) break;
        // Its place exists: places only grow, and a clear empties the order.
        InternalHeartTask& entry = places_[task.place];
        if (entry.serial == task.serial) Advance(entry, task, now);
    }
}

void HeartTaskManager::UpdateHeartTask(const std::string& taskId) {
    const TaskRef task = FindById(taskId);
    if (InternalHeartTask* entry = Find(task)) Advance(*entry, task, engine::WallClock::Now());
}

void HeartTaskManager::Clear() {
    // Emptied before anything is let go: what the tasks' callbacks hold may
    // call back in here, and must find the manager empty.
    auto places = std::exchange(places_, {});
    for (InternalHeartTask& entry : places) {
        if (entry.heartTask && entry.heartTask->manager_ == this)
            entry.heartTask->manager_ = nullptr;
    }
    placeCount_ = 0;
    liveCount_ = 0;
    internalHeartTasks.Clear();
    blockingNum.clear();
    counts_.clear();
    asleep_.clear();
    freePlaces_.clear();
    liveOrder_.clear();
    tasksNeedingDispose->clear();
    disposeIds_.clear();
    ++clears_;
    if (updating_) {
        for (auto& entry : places) {
            if (entry.heartTask) dropped_.push_back(std::move(entry.heartTask));
        }
    }
}

}  // namespace HeartMember
