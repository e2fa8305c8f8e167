/*
 * Defines the one shared empty argument and looks up the current context's bus.
 */
#include "runtime/event_bus.h"

#include "runtime/runtime_context.h"

namespace HeartMember {

const HeartStruct::EmptyArgs EventBus::emptyArgs{};

EventBus& EventBus::GetInstance() { return RuntimeContext::Current().eventBus; }

}  // namespace HeartMember
