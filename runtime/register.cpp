/*
 * Installs each table by building a new constant one, swapping the shared pointer and raising the
 * generation, which tells callers with cached entries to look again.
 */
#include "runtime/register.h"

#include "runtime/runtime_context.h"

namespace HeartMember {

Register& Register::GetInstance() { return RuntimeContext::Current().tables; }

void Register::DomainFunctions(DomainFunctionTable table) {
    functionDict_ = std::make_shared<const DomainFunctionTable>(std::move(table));
    ++generation_;
}

void Register::EventTriggerFunctions(EventTriggerFunctionTable table) {
    eventTriggerFunctionDict_ = std::make_shared<const EventTriggerFunctionTable>(std::move(table));
    ++generation_;
}

void Register::UseShouldRunHook(const std::string& blockType, ShouldRunHandle shouldRunHook) {
    // Starts from a copy so that other types keep their hooks.
    auto next = std::make_shared<ShouldRunTable>(*shouldRunDict_);
    (*next)[blockType] = std::move(shouldRunHook);
    shouldRunDict_ = std::move(next);
    ++generation_;
}

}  // namespace HeartMember
