#pragma once
// An undo step that must run even when the runtime stops a block's run: a stop
// drops the tasks without their end callbacks, so what a block changed outside
// its actor (the music level, a voice still playing) would stay changed. The
// guard runs its step once, at the first stop of the runtime, unless the block
// has run it or dismissed it first. It keeps itself alive until then: the event
// bus holds listeners weakly, and the stop drops the tasks that hold the guard
// before it tells the listeners. It keeps nothing of the bus, which a voice
// that ends late may outlive: letting go of itself is what leaves the bus.
#include <functional>
#include <memory>

#include "runtime/event.h"
#include "runtime/heart_structs.h"

namespace HeartMember {
class EventBus;
}

class RuntimeStopGuard : public std::enable_shared_from_this<RuntimeStopGuard> {
  public:
    static std::shared_ptr<RuntimeStopGuard> Start(HeartMember::EventBus& bus,
                                                   std::function<void()> undo);
    // Runs the step now, unless it has run or was dismissed.
    void Run();
    // The step is no longer needed.
    void Dismiss();

  private:
    explicit RuntimeStopGuard(std::function<void()> undo) : undo_(std::move(undo)) {}
    void OnStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&);

    std::function<void()> undo_;
    std::shared_ptr<RuntimeStopGuard> self_;  // set while the guard listens
};
