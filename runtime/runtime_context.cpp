#include "runtime/runtime_context.h"

namespace HeartMember {
namespace {
RuntimeContext* current = nullptr;  // main thread only, as is the whole runtime
}  // namespace

RuntimeContext::RuntimeContext() : runtimeManager(*this), previous_(current) { current = this; }

RuntimeContext::~RuntimeContext() { current = previous_; }

RuntimeContext& RuntimeContext::Current() {
    if (current) return *current;
    // Made once, also if two threads should ask at the same time.
    static RuntimeContext process;
    return process;
}

}  // namespace HeartMember
