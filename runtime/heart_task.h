#pragma once
// A timed unit of one block's work on one actor, and the handle that ends it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/task_callback.h"

namespace HeartMember {

class HeartTaskManager;
struct BlockCount;

// Made by a behaviour, shared with the task manager once added.
class HeartTask {
  public:
    HeartTask(const std::string& blockId, const std::string& entityId);
    HeartTask(const HeartTask&) = delete;
    HeartTask& operator=(const HeartTask&) = delete;

    // A GUID text of its own, made when first asked: most tasks are ended
    // through their handles and never asked. Asked for while the task is
    // added, it makes the task findable by id from then on.
    const std::string& id() const;

    const std::string blockId;
    const std::string entityId;
    std::optional<float> lifeTime;  // seconds on the wall clock; none = until disposed
    std::optional<bool> blocking;   // only a set, true flag holds the block
    TaskCallback onStart;
    TaskCallback onTick;
    TaskCallback onEnd;

  private:
    friend class HeartTaskManager;
    mutable std::string id_;  // empty until asked
    // The manager the task is added to, and its place there; null while in none.
    HeartTaskManager* manager_ = nullptr;
    uint32_t place_ = 0;
    // Where the block's count of blocking tasks is, for a task made while its
    // block starts, and the manager's clears then: adding it looks nothing up.
    BlockCount* count_ = nullptr;
    uint64_t countClears_ = 0;
};

// One added task as its manager knows it: the place of its entry and a serial
// number that no other task of that manager ever gets.
struct TaskRef {
    static constexpr uint32_t noPlace = UINT32_MAX;
    uint32_t place = noPlace;
    uint64_t serial = 0;
};

// A request for the disposal of a task: by its reference, or, with no place,
// by the id at `serial` in the manager's list of ids asked for.
using DisposeRequest = TaskRef;
using DisposeRequests = std::vector<DisposeRequest>;

// Copies stop the same task. Stopping requests its disposal at the next tick;
// a handle that outlives its task manager stops nothing.
struct HeartTaskHandle {
    struct Stop {
        void operator()() const {
            if (auto pending = requests.lock()) pending->push_back(task);
        }
        std::weak_ptr<DisposeRequests> requests;
        TaskRef task;
    };
    Stop stop;
};

}  // namespace HeartMember
