#pragma once
// The facade that the creation screen owns: it reaches the parts of a runtime
// context and installs the tables through which the runtime finds behaviour.
#include <string>

#include "runtime/register.h"

namespace HeartMember {

class EventBus;
class RuntimeContext;
class RuntimeData;
class RuntimeManager;

class Heart {
  public:
    // The current runtime context's parts.
    Heart();
    explicit Heart(RuntimeContext& context);

    // Each replaces the table installed before as a whole.
    void RegisterFunction(DomainFunctionTable functionDict);
    void RegisterEventTriggerFunctions(EventTriggerFunctionTable eventTriggerFunctionDict);
    void UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook);

    RuntimeManager& runtimeManager;
    RuntimeData& runtimeData;
    EventBus& eventBus;

  private:
    Register& tables;
};

}  // namespace HeartMember
