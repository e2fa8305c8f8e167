#include "runtime/heart_task.h"

#include "engine/core/guid.h"

namespace HeartMember {

HeartTask::HeartTask(std::string blockId, std::string entityId)
    : id(engine::NewGuid()), blockId(std::move(blockId)), entityId(std::move(entityId)) {}

}  // namespace HeartMember
