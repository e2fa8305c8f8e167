#pragma once
// Advances the live tasks once per tick and counts, per block, the blocking
// tasks alive: a runner on a block with a count does not move on.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/timing/wall_clock.h"
#include "runtime/heart_task.h"

namespace HeartMember {

class HeartTaskManager {
  public:
    // The current runtime context's task manager.
    static HeartTaskManager& GetInstance();

    // Throws DuplicateKeyError for a task id already stored. The handle may
    // outlive the manager: stopping it then does nothing.
    HeartTaskHandle AddHeartTask(std::shared_ptr<HeartTask> task);
    bool IsBlocking(const std::string& blockId) const;
    // Only queues the request; the task goes at the next dispose step, without
    // its end callback. Unknown ids are skipped then.
    void DisposeTask(const std::string& taskId);

    void UpdateDispose();
    void Update();
    void UpdateHeartTask(const std::string& taskId);
    // Drops everything and calls no callback.
    void Clear();

    std::size_t LiveTaskCount() const { return internalHeartTasks.size(); }

  private:
    using TaskOrder = std::list<std::shared_ptr<HeartTask>>;
    struct InternalHeartTask {
        std::shared_ptr<HeartTask> heartTask;
        std::optional<engine::WallClock::TimePoint> startTick;
        TaskOrder::iterator place;  // in liveOrder_
    };

    void Remove(std::unordered_map<std::string, InternalHeartTask>::iterator entry);

    std::unordered_map<std::string, InternalHeartTask> internalHeartTasks;
    TaskOrder liveOrder_;  // live tasks in the order they were added
    std::unordered_map<std::string, int> blockingNum;
    // Shared with the handles, which hold it weakly.
    std::shared_ptr<std::vector<std::string>> tasksNeedingDispose =
        std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<HeartTask>> snapshot_;  // reused by Update
};

}  // namespace HeartMember
