/*
 * Binds references to a context's parts and passes table registrations on to its Register. The
 * parts are not copied, so they must outlive the Heart.
 */
#include "runtime/heart.h"

#include "runtime/runtime_context.h"

namespace HeartMember {

// Binds to the context that is current at construction; a later change of context does not move
// it.
Heart::Heart() : Heart(RuntimeContext::Current()) {}

Heart::Heart(RuntimeContext& context)
    : runtimeManager(context.runtimeManager),
      runtimeData(context.runtimeData),
      eventBus(context.eventBus),
      tables(context.tables) {}

void Heart::RegisterFunction(DomainFunctionTable functionDict) {
    tables.DomainFunctions(std::move(functionDict));
}

void Heart::RegisterEventTriggerFunctions(EventTriggerFunctionTable eventTriggerFunctionDict) {
    tables.EventTriggerFunctions(std::move(eventTriggerFunctionDict));
}

void Heart::UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook) {
    tables.UseShouldRunHook(blockType, std::move(shouldRunHook));
}

}  // namespace HeartMember
