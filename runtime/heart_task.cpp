#include "runtime/heart_task.h"

#include "runtime/task_ids.h"

namespace HeartMember {

// By reference: every caller passes ids it keeps, so a copy by value and a
// move would only add work to each block start.
HeartTask::HeartTask(const std::string& blockId, const std::string& entityId)
    : id(NewTaskId()), blockId(blockId), entityId(entityId) {}

}  // namespace HeartMember
