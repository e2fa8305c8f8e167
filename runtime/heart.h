#pragma once
// The facade that the creation screen owns: it reaches the shared runtime and
// installs the tables through which the runtime finds behaviour.
#include <string>

#include "runtime/register.h"

namespace HeartMember {

class EventBus;
class RuntimeData;
class RuntimeManager;

class Heart {
  public:
    Heart();

    // Each replaces the table installed before as a whole.
    void RegisterFunction(DomainFunctionTable functionDict);
    void RegisterEventTriggerFunctions(EventTriggerFunctionTable eventTriggerFunctionDict);
    void UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook);

    RuntimeManager& runtimeManager;
    RuntimeData& runtimeData;
    EventBus& eventBus;
};

// Puts the process-wide runtime back as it was at start-up: stopped, nothing
// loaded, no tasks, no listeners, empty tables. For tests only.
void ResetRuntimeForTests();

}  // namespace HeartMember
