/*
 * Finds the bus among the objects owned by the current engine's services.
 */
#include "editor/bus/editor_event_bus.h"

#include "engine/core/engine.h"

namespace Zodur {

EventBus& EventBus::GetInstance() { return engine::Services::Current().objects().Get<EventBus>(); }

}  // namespace Zodur
