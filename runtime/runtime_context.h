#pragma once
// Everything one block runtime is made of: the tables of behaviour, the run
// data, the event bus, the task manager and the scheduler. The parts reach
// each other through the context they were built in, never through a global.
//
// The app uses one context for the whole process, made on first use by any
// part's GetInstance(); it survives scene loads. A test makes its own: while
// it lives it is the current context, so GetInstance() hands out its parts,
// and it is gone with everything in it when the test ends.
#include "runtime/event_bus.h"
#include "runtime/heart_task_manager.h"
#include "runtime/register.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"

namespace HeartMember {

class RuntimeContext {
  public:
    // Becomes the current context until it is destroyed.
    RuntimeContext();
    ~RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    // The newest context alive; without one, the process's own.
    static RuntimeContext& Current();

    // In the order they are built; the scheduler, built last, goes first.
    Register tables;
    RuntimeData runtimeData;
    EventBus eventBus;
    HeartTaskManager heartTaskManager;
    RuntimeManager runtimeManager;

  private:
    RuntimeContext* previous_;
};

}  // namespace HeartMember
