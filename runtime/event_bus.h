#pragma once
// What the runtime reports: a run or a debug run has started, every actor is
// idle, the runtime has stopped, a block has started or been passed.
#include "runtime/event.h"
#include "runtime/heart_structs.h"

namespace HeartMember {

class Run : public Event<HeartStruct::EmptyArgs> {};
class Debug : public Event<HeartStruct::EmptyArgs> {};
class Idle : public Event<HeartStruct::EmptyArgs> {};
class Stop : public Event<HeartStruct::StopArgs> {};
class StepStart : public Event<HeartStruct::StepStartArgs> {};
class StepStop : public Event<HeartStruct::StepStopArgs> {};

// One bus per runtime context: listeners stay until their owners remove them.
class EventBus {
  public:
    // The current runtime context's bus.
    static EventBus& GetInstance();

    Run run;
    Debug debug;
    Idle idle;
    Stop stop;
    StepStart stepStart;
    StepStop stepStop;

    // The one argument that the events without one pass.
    static const HeartStruct::EmptyArgs emptyArgs;
};

}  // namespace HeartMember
