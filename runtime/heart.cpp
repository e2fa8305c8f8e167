#include "runtime/heart.h"

#include "runtime/event_bus.h"
#include "runtime/heart_task_manager.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"

namespace HeartMember {

Heart::Heart()
    : runtimeManager(RuntimeManager::GetInstance()),
      runtimeData(RuntimeData::GetInstance()),
      eventBus(EventBus::GetInstance()) {}

void Heart::RegisterFunction(DomainFunctionTable functionDict) {
    Register::DomainFunctions(std::move(functionDict));
}

void Heart::RegisterEventTriggerFunctions(EventTriggerFunctionTable eventTriggerFunctionDict) {
    Register::EventTriggerFunctions(std::move(eventTriggerFunctionDict));
}

void Heart::UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook) {
    Register::UseShouldRunHook(blockType, std::move(shouldRunHook));
}

void ResetRuntimeForTests() {
    RuntimeManager::GetInstance().ResetForTests();
    HeartTaskManager::GetInstance().ResetForTests();
    RuntimeData::GetInstance().ResetForTests();
    EventBus::GetInstance().ResetForTests();
    Register::ResetForTests();
}

}  // namespace HeartMember
