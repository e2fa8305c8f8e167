#pragma once
// A timed unit of one block's work on one actor, and the handle that ends it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace HeartMember {

// Made by a behaviour, shared with the task manager once added.
class HeartTask {
  public:
    HeartTask(std::string blockId, std::string entityId);

    std::string id;  // a fresh GUID
    std::string blockId;
    std::string entityId;
    std::optional<float> lifeTime;  // seconds on the wall clock; none = until disposed
    std::optional<bool> blocking;   // only a set, true flag holds the block
    std::function<void()> onStart;
    std::function<void()> onTick;
    std::function<void()> onEnd;
};

// Copies stop the same task. Stopping requests its disposal at the next tick.
struct HeartTaskHandle {
    std::function<void()> stop;
};

}  // namespace HeartMember
