/*
 * Ties an undo step to the bus's stop event, with Run, Dismiss and OnStop all ending the guard's
 * hold on itself.
 */
#include "blocks/steps/runtime_stop_guard.h"

#include "runtime/event_bus.h"

std::shared_ptr<RuntimeStopGuard> RuntimeStopGuard::Start(HeartMember::EventBus& bus,
                                                          std::function<void()> undo) {
    std::shared_ptr<RuntimeStopGuard> guard(new RuntimeStopGuard(std::move(undo)));
    guard->self_ = guard;
    bus.stop.AddListener({guard, &RuntimeStopGuard::OnStop});
    return guard;
}

void RuntimeStopGuard::Run() {
    // Moved out before Dismiss clears it, so a step that calls Run again finds nothing. Dismiss
    // may release the last owner, so no member is touched afterwards.
    std::function<void()> undo = std::move(undo_);
    Dismiss();
    if (undo) undo();
}

void RuntimeStopGuard::Dismiss() {
    undo_ = nullptr;
    self_.reset();
}

void RuntimeStopGuard::OnStop(HeartMember::Event<HeartStruct::StopArgs>&,
                              const HeartStruct::StopArgs&) {
    Run();
}
