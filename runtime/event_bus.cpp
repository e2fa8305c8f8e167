#include "runtime/event_bus.h"

namespace HeartMember {

const HeartStruct::EmptyArgs EventBus::emptyArgs{};

EventBus& EventBus::GetInstance() {
    static EventBus instance;
    return instance;
}

void EventBus::ResetForTests() {
    run.ResetForTests();
    debug.ResetForTests();
    idle.ResetForTests();
    stop.ResetForTests();
    stepStart.ResetForTests();
    stepStop.ResetForTests();
}

}  // namespace HeartMember
