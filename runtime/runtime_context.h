#pragma once
// Everything one block runtime is made of: the tables of behaviour, the run
// data, the event bus, the task manager and the scheduler. The parts reach
// each other through the context they were built in, never through a global.
//
// A context belongs to the engine it is made in (making one while no engine
// runs is a std::logic_error). The app uses the one its engine makes on first
// use by any part's GetInstance(); it lives as long as the engine, which is the
// whole process, and survives scene loads. A test makes its own: while it lives
// it is the newest live context, so GetInstance() hands out its parts, and it
// is gone with everything in it when the test ends.
#include <memory>
#include <vector>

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

    // The newest context alive in the running engine; without one, the
    // engine's own, made on first use. std::logic_error while no engine runs.
    static RuntimeContext& Current();

    // Expires when the context goes: a holder that may outlive it (a screen
    // torn down after the engine's objects) asks before it reaches in.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // In the order they are built; the scheduler, built last, goes first.
    Register tables;
    RuntimeData runtimeData;
    EventBus eventBus;
    HeartTaskManager heartTaskManager;
    RuntimeManager runtimeManager;

  private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
    // The live contexts of the engine it was made in.
    std::weak_ptr<std::vector<RuntimeContext*>> live_;
};

}  // namespace HeartMember
