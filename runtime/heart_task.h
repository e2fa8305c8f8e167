#pragma once
// A timed unit of one block's work on one actor, and the handle that ends it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HeartMember {

// Made by a behaviour, shared with the task manager once added.
class HeartTask {
  public:
    HeartTask(const std::string& blockId, const std::string& entityId);

    std::string id;  // a GUID text of its own
    std::string blockId;
    std::string entityId;
    std::optional<float> lifeTime;  // seconds on the wall clock; none = until disposed
    std::optional<bool> blocking;   // only a set, true flag holds the block
    std::function<void()> onStart;
    std::function<void()> onTick;
    std::function<void()> onEnd;
};

// One added task as its manager knows it: the place of its entry and a serial
// number that no other task of that manager ever gets.
struct TaskRef {
    static constexpr uint32_t noPlace = UINT32_MAX;
    uint32_t place = noPlace;
    uint64_t serial = 0;
};

// A request for the disposal of a task, by its reference or by its id. Made
// in place: a request by reference then never moves an (empty) id.
struct DisposeRequest {
    explicit DisposeRequest(TaskRef task) : task(task) {}
    explicit DisposeRequest(const std::string& taskId) : taskId(taskId) {}

    TaskRef task;
    std::string taskId;  // used when the reference has no place
};
using DisposeRequests = std::vector<DisposeRequest>;

// Copies stop the same task. Stopping requests its disposal at the next tick;
// a handle that outlives its task manager stops nothing.
struct HeartTaskHandle {
    struct Stop {
        void operator()() const {
            if (auto pending = requests.lock()) pending->emplace_back(task);
        }
        std::weak_ptr<DisposeRequests> requests;
        TaskRef task;
    };
    Stop stop;
};

}  // namespace HeartMember
