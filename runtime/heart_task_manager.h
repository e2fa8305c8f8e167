#pragma once
// Advances the live tasks once per tick and counts, per block, the blocking
// tasks alive: a runner on a block with a count does not move on.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/timing/wall_clock.h"
#include "runtime/heart_task.h"
#include "runtime/task_id_index.h"
#include "runtime/task_pool.h"

namespace HeartMember {

// A block's count of blocking tasks, and the one sleeper (a runner's number)
// to wake when it falls to 0.
struct BlockCount {
    static constexpr uint32_t noSleeper = UINT32_MAX;
    int live = 0;
    uint32_t sleeper = noSleeper;
};

// Where a block's count of blocking tasks is kept, found once by a runner and
// read on every later tick without looking the block up again.
struct BlockingCount {
    BlockCount* count = nullptr;
    uint64_t clears = 0;  // the manager's clears when found; stale after the next
};

class HeartTaskManager {
  public:
    HeartTaskManager() = default;
    HeartTaskManager(const HeartTaskManager&) = delete;
    HeartTaskManager& operator=(const HeartTaskManager&) = delete;
    // Tasks that outlive it no longer name it.
    ~HeartTaskManager();

    // The current runtime context's task manager.
    static HeartTaskManager& GetInstance();

    // A new task, in the room of one let go where there is one: what
    // behaviours make their tasks with.
    std::shared_ptr<HeartTask> NewHeartTask(const std::string& blockId,
                                            const std::string& entityId) {
        auto task = std::allocate_shared<HeartTask>(TaskAllocator<HeartTask>(pool_.get()), blockId,
                                                    entityId);
        if (starting_ && &blockId == &starting_->blockId_) {
            task->count_ = &CountOf(blockId, starting_->found_);
            task->countClears_ = clears_;
        }
        return task;
    }
    // Throws DuplicateKeyError for a task already added and not yet removed.
    // The handle may outlive the manager: stopping it then does nothing.
    HeartTaskHandle AddHeartTask(std::shared_ptr<HeartTask> task);
    bool IsBlocking(const std::string& blockId) const;
    // The same, using and refreshing where the block's count was found before.
    bool IsBlocking(const std::string& blockId, BlockingCount& found) {
        if (found.count && found.clears == clears_) return found.count->live > 0;
        return CountOf(blockId, found).live > 0;
    }

    // Sleepers: the runners (by number) that wait on a block's blocking tasks
    // and need not be asked again until the block's count has fallen to 0.
    // Puts `sleeper` to sleep on the count that IsBlocking has just found
    // above 0 in `found`; false when the count already has another sleeper,
    // and `sleeper` stays awake.
    bool Sleep(const BlockingCount& found, uint32_t sleeper) {
        BlockCount& count = *found.count;
        // Another runner that is awake no longer needs the count.
        if (count.sleeper != BlockCount::noSleeper && count.sleeper != sleeper &&
            IsAsleep(count.sleeper))
            return false;
        count.sleeper = sleeper;
        const std::size_t word = sleeper / 64;
        if (word >= asleep_.size()) asleep_.resize(word + 1);
        asleep_[word] |= uint64_t{1} << (sleeper % 64);
        return true;
    }
    bool IsAsleep(uint32_t sleeper) const {
        const std::size_t word = sleeper / 64;
        return word < asleep_.size() && (asleep_[word] >> (sleeper % 64) & 1);
    }
    // The first sleeper number from `from` on that is awake (numbers past
    // every sleeper's are).
    std::size_t NextAwake(std::size_t from) const {
        std::size_t word = from / 64;
        if (word >= asleep_.size()) return from;
        if (const uint64_t awake = ~asleep_[word] >> (from % 64))
            return from + static_cast<std::size_t>(std::countr_zero(awake));
        while (++word < asleep_.size()) {
            if (const uint64_t awake = ~asleep_[word])
                return word * 64 + static_cast<std::size_t>(std::countr_zero(awake));
        }
        return word * 64;
    }
    // Every sleeper awake (their counts may still name them: a sleeper woken
    // for nothing only costs a look).
    void WakeAll() { std::fill(asleep_.begin(), asleep_.end(), 0); }

    // Names the block whose behaviour is being called, and where its count
    // was found, while the returned guard lives: a behaviour adds its tasks
    // for its own block, and they then need not look the block up.
    class StartingBlock {
      public:
        StartingBlock(HeartTaskManager& manager, const std::string& blockId, BlockingCount& found)
            : manager_(manager), blockId_(blockId), found_(found), outer_(manager.starting_) {
            manager.starting_ = this;
        }
        ~StartingBlock() { manager_.starting_ = outer_; }
        StartingBlock(const StartingBlock&) = delete;
        StartingBlock& operator=(const StartingBlock&) = delete;

      private:
        friend class HeartTaskManager;
        HeartTaskManager& manager_;
        const std::string& blockId_;
        BlockingCount& found_;
        StartingBlock* outer_;
    };
    // Only queues the request; the task goes at the next dispose step, without
    // its end callback. Unknown ids are skipped then.
    void DisposeTask(const std::string& taskId);

    void UpdateDispose();
    void Update();
    void UpdateHeartTask(const std::string& taskId);
    // Drops everything and calls no callback.
    void Clear();

    std::size_t LiveTaskCount() const { return liveCount_; }

  private:
    friend class HeartTask;  // indexes its id when one is first made

    struct InternalHeartTask {
        std::shared_ptr<HeartTask> heartTask;  // null while the place is free
        std::optional<engine::WallClock::TimePoint> startTick;
        uint64_t serial = 0;                  // 0 while the place is free: serials start at 1
        BlockCount* blockingCount = nullptr;  // in counts_; null for a task that does not block
        // Only tasks whose id has been made are found by id.
        bool indexed = false;
        std::size_t idHash = 0;
    };

    // Inline, as every blocking task added asks them.
    BlockCount& CountOf(const std::string& blockId, BlockingCount& found) {
        if (!found.count || found.clears != clears_) found = {&LookUpCount(blockId), clears_};
        return *found.count;
    }
    BlockCount& CountOf(const std::string& blockId) {
        if (starting_ && starting_->blockId_ == blockId) return CountOf(blockId, starting_->found_);
        return LookUpCount(blockId);
    }
    BlockCount& LookUpCount(const std::string& blockId);
    InternalHeartTask* Find(TaskRef task);
    // The live task with the id, or one whose place is none.
    TaskRef FindById(const std::string& taskId) const;
    // Makes the task in `place` findable by its id, which has just been made.
    void IndexId(uint32_t place);
    // `entry` is the live entry of `task`.
    void Advance(InternalHeartTask& entry, TaskRef task, engine::WallClock::TimePoint now);
    void Remove(TaskRef task);

    // Tasks live in places that are reused; a reference names a place and the
    // serial of the task in it, so it never reaches a later task there.
    std::vector<InternalHeartTask> places_;
    uint32_t placeCount_ = 0;  // places_.size(), which would cost a division on every look-up
    std::vector<uint32_t> freePlaces_;
    // Live tasks in the order they were added, so by serial; tasks gone stay
    // until the next dispose step.
    std::vector<TaskRef> liveOrder_;
    uint64_t nextSerial_ = 0;
    std::size_t liveCount_ = 0;
    // The live tasks whose id has been made, by id.
    TaskIdIndex internalHeartTasks;
    // A block keeps its entry, at 0 when nothing blocks it, until the next
    // Clear: runners keep where they found it.
    std::unordered_map<std::string, BlockCount*> blockingNum;
    std::deque<BlockCount> counts_;  // side by side, for the runners that read them every tick
    std::vector<uint64_t> asleep_;   // a bit per sleeper number, set while it sleeps
    uint64_t clears_ = 1;
    StartingBlock* starting_ = nullptr;
    // Shared with the handles, which hold it weakly. A request by id names
    // its id in disposeIds_.
    std::shared_ptr<DisposeRequests> tasksNeedingDispose = std::make_shared<DisposeRequests>();
    std::vector<std::string> disposeIds_;
    DisposeRequests disposing_;  // the batch of the dispose step running, and its ids
    std::vector<std::string> disposingIds_;
    std::unique_ptr<TaskPool, TaskPool::Releaser> pool_{TaskPool::Make()};
    // Tasks removed while Update runs are let go when it ends, since one of
    // them may be the one whose callback is running.
    int updating_ = 0;
    std::vector<std::shared_ptr<HeartTask>> dropped_;
};

}  // namespace HeartMember
