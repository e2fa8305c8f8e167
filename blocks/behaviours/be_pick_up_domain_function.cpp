/*
 * Runs the lifted actor's side of a pick-up as a blocking task joined to a BE_PICK_UP state. One
 * BlockRun and one shared `moved` flag link the task's callbacks, the flight's arrival and the
 * state's break. The task's start takes the actor off its carrier and may launch the flight, and
 * its ticks watch the picker. The arrival, the task's end and a break each finish with the same
 * check, which drops an actor that was moved but has no parent actor.
 */
#include "blocks/behaviours/be_pick_up_domain_function.h"

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/point_marker.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

// Set once the run has taken its actor off its carrier or flown it towards the picker.
using Moved = std::shared_ptr<bool>;

// An actor this run moved that the picker did not attach would otherwise stay
// where the move left it, in the air.
void DropUnlessAttached(const BlockRun& run, bool moved) {
    KActor* self = run.actor.get();
    // An actor that was not moved keeps its place, and one with a parent actor is being carried,
    // so neither may be dropped.
    if (!moved || !self || self->GetParentInfo().kActor) return;
    KActorFlyComponent* fly = self->GetFlyComponent();
    if (fly && fly->IsFlying()) return;  // its flight's end drops it
    CarryingSteps::DropToGround(self);
}

// Into the picker's carrying point, ending with that point's heading.
void FlyIntoPoint(const BlockRunPtr& run, const Moved& moved, float duration, KActor* self,
                  KActor* picker) {
    PointMarker* point = CarryingSteps::CarryingPointOf(picker);
    KActorFlyComponent* fly = self->GetFlyComponent();
    // With no carrying point or no fly component there is no flight and `moved` is left as it was;
    // the task's life time then closes the block.
    if (!point || !fly) return;
    *moved = true;
    // Only the yaw is taken over, so the actor arrives upright even if the point is tilted: angles
    // of (10, 90, 5) give a heading of (0, 90, 0).
    const glm::vec3 heading(0.0f, point->transform().eulerAngles().y, 0.0f);
    fly->FlyToPosition(point->transform().position(), heading, duration, [run, moved] {
        KActor* self = run->actor.get();
        if (!self) return;
        // DropUnlessAttached does nothing while the component reports a flight, so the flight is
        // stopped before the check below.
        if (KActorFlyComponent* fly = self->GetFlyComponent()) fly->Stop();
        run->End();
        DropUnlessAttached(*run, *moved);
    });
}

std::optional<HeartMember::BlockAwaitable> BePickUp(const ParamMap& params,
                                                    const std::string& blockId,
                                                    const std::string& entityId,
                                                    RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    const std::string* pickerId = params.Find("TARGET");
    // A missing "TARGET" leaves the target null. The block still takes its state and task, and the
    // check further down turns the run into a failing one.
    run->target = pickerId ? IGameController::Current()->GetAllKActors().Find(*pickerId) : nullptr;
    KActor* self = run->actor.get();
    KActor* picker = run->target.get();
    float duration = BePickUpDomainFunction::pickUpDuration;
    if (!picker)
        engine::Log::Warning("bePickUp {} of {}: no picker '{}'; the actor stays where it is",
                             blockId, entityId, pickerId ? *pickerId : "");
    else if (picker->kActorType == KActorType::HUMANOID)
        duration = BePickUpDomainFunction::humanoidPickUpDuration;
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    task->lifeTime = duration + CarryingSteps::PASSIVE_STATE_MARGIN;
    // The flag is shared because the callbacks are built now but it is set later; a plain bool
    // copied into them would stay false.
    auto moved = std::make_shared<bool>(false);

    run->state = KActorStateExtends::AddState(self, KActorState::BE_PICK_UP);
    // The run refers to this state, so the callback takes the run weakly and does not keep it
    // alive; once the run is gone there is nothing left to stop.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), moved] {
        auto run = weak.lock();
        if (!run) return;
        KActor* self = run->actor.get();
        KActorFlyComponent* fly = self ? self->GetFlyComponent() : nullptr;
        if (fly) fly->Stop();
        // A reaction left playing would reset the newer action's animation.
        if (run->failure) run->failure->Cancel();
        run->StopTask();
        DropUnlessAttached(*run, *moved);
    };
    if (BlockFunctionHelper::HasInvalidParam(self, picker)) run->Fail();

    // Both actors are looked up again, since either may have gone between the building of the task
    // and its start.
    task->onStart = [run, moved, duration] {
        KActor* self = run->actor.get();
        KActor* picker = run->target.get();
        if (!self || !picker) return;
        if (self->GetParentInfo().kActor) {
            CarryingSteps::LeaveCarrierWhereItStands(self);
            *moved = true;
        }
        // A humanoid attaches its target where it stands, at its decisive moment.
        if (picker->kActorType != KActorType::HUMANOID)
            FlyIntoPoint(run, moved, duration, self, picker);
    };
    // A picker that is removed or inactive makes the run fail; the test of `failing` keeps a run
    // that is already failing from being failed again.
    task->onTick = [run] {
        KActor* picker = run->target.get();
        if (run->failing || (picker && picker->gameObject()->activeInHierarchy())) return;
        run->Fail();
    };
    // By now the picker has had its moment: if it attached the actor, the parent is set and the
    // drop is skipped.
    task->onEnd = [run, moved] {
        KActor* self = run->actor.get();
        if (!self) return;
        KActorStateExtends::RemoveState(self, run->state);
        DropUnlessAttached(*run, *moved);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BePickUpDomainFunction::BePickUpDomainFunction() : GetDomainFunction(BePickUp) {}
