#include "runtime/heart_task.h"

#include "runtime/heart_task_manager.h"
#include "runtime/task_ids.h"

namespace HeartMember {

// By reference: every caller passes ids it keeps, so a copy by value and a
// move would only add work to each block start.
HeartTask::HeartTask(const std::string& blockId, const std::string& entityId)
    : blockId(blockId), entityId(entityId) {}

const std::string& HeartTask::id() const {
    if (id_.empty()) {
        id_ = NewTaskId();
        if (manager_) manager_->IndexId(place_);
    }
    return id_;
}

}  // namespace HeartMember
