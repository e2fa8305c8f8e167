#pragma once
// One run of a block on one actor: what the callbacks made for that run share.
// The run's task holds it, through the callbacks it is given; the callbacks of
// its action state hold it weakly, since the actor's list keeps the state and
// the run keeps the state too: either would otherwise keep the other alive.
// The run ends its task through the task's handle, never by looking its id up.
#include <memory>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
#include "runtime/heart_task.h"
#include "stage/actor/k_actor_state.h"

class KActor;

namespace HeartMember {
class RuntimeManager;
}

struct BlockRun : std::enable_shared_from_this<BlockRun> {
    // A run of the actor entityId, found through the creation screen's
    // controller; none unless that actor is on the stage and in sight.
    static std::shared_ptr<BlockRun> OfActiveActor(const std::string& entityId,
                                                   HeartMember::RuntimeManager& runtime);
    // The same for an actor that may be hidden; std::invalid_argument when there is none.
    static std::shared_ptr<BlockRun> Of(const std::string& entityId,
                                        HeartMember::RuntimeManager& runtime);
    BlockRun(KActor* actor, HeartMember::RuntimeManager& runtime);

    // Adds the run's task to the runtime and keeps its handle.
    void AddTask(std::shared_ptr<HeartMember::HeartTask> task);
    // The block is over: its task goes at the runtime's next dispose step. A
    // stop before the task is added takes effect when it is.
    void StopTask();
    // The normal end: the state leaves the actor, then the task stops.
    void End();
    // The target is not acceptable: the actor plays "failure", after which the
    // task stops, the state goes and the animation is reset. Cancelling
    // `failure` (the behaviour does when its state is broken; a stop of the
    // runtime does, having reset the stage already) leaves all three undone.
    void Fail();

    engine::Ref<KActor> actor;   // reads null once the actor is destroyed
    engine::Ref<KActor> target;  // the other actor of the block, where it has one
    HeartMember::RuntimeManager& runtime;
    KActorStateInfoPtr state;
    CancelTokenPtr wait;     // the game-time wait under way, if any
    engine::Tween turn;      // the run's own turn, whatever the actor's tween slot holds later
    CancelTokenPtr failure;  // the failure reaction, once started
    bool failing = false;    // the failure reaction has started

  private:
    HeartMember::HeartTaskHandle task_;
    bool added_ = false;
    bool stopped_ = false;
};

using BlockRunPtr = std::shared_ptr<BlockRun>;
