#include "runtime/heart_task.h"

#include "runtime/task_ids.h"

namespace HeartMember {

HeartTask::HeartTask(std::string blockId, std::string entityId)
    : id(NewTaskId()), blockId(std::move(blockId)), entityId(std::move(entityId)) {}

}  // namespace HeartMember
