/*
 * Flies a thrown actor to another actor or to a stage position, then settles who carries it and
 * turns those involved. The parameters are checked first; only then does the actor take THROW,
 * leave its carrier and start its flight. During a flight to an actor each tick checks the target,
 * sends it "catch" shortly before the arrival and corrects the aim. The flight's arrival callback
 * closes the block, and a broken state stops both task and flight. The run, the fly component and
 * the choice between actor and position are shared by these callbacks.
 */
#include "blocks/behaviours/be_throw_domain_function.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <memory>
#include <stdexcept>

#include "blocks/behaviours/go_to_domain_function.h"
#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_fly_component.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;
using Self = BeThrowDomainFunction;

// Each tick of a flight toward an actor after its first: the target is checked
// and followed. `aimedAt` keeps where it stood at the start.
void FlightTick(BlockRun& run, KActorFlyComponent* flight, const std::string& value,
                bool atCarryingPoint, glm::vec3 aimedAt, bool& catchSent) {
    KActor* self = run.actor.get();
    // The target can become unfit during the flight, for example by being removed, so the pair is
    // checked on each tick until the run fails. Testing `failing` first makes this happen once.
    if (!run.failing && BlockFunctionHelper::HasInvalidParam(self, run.target.get())) {
        run.Fail();
        flight->Stop();
    }
    // Once "catch" is out, later ticks neither send it again nor correct the aim. This return also
    // guards the use of `aim` below, which has passed the check above by then.
    if (run.failing || catchSent) return;
    KActor* aim = run.target.get();
    // `duration` is read as the time still to fly: at 0.6 nothing is sent, and at 0.48 "catch"
    // goes out with a "DURATION" of "0.5", so the catch lasts a little beyond the arrival.
    if (atCarryingPoint && flight->duration <= Self::TRIGGER_CATCH_EVENT_TIME) {
        Self::SendCatchEvent(run.runtime, value, fmt::format("{}", Self::TRIGGER_CATCH_EVENT_TIME));
        catchSent = true;
    }
    // A target that has moved is re-aimed every tick.
    if (glm::distance(aim->transform().position(), aimedAt) > 1e-5f) flight->UpdateTarget(aim);
}

// Arrival at an actor. The thrower and the catcher may both have gone by now, so each step tests
// the actors it needs. THROW is taken off before the actor is attached or dropped, and the task is
// stopped last.
void EndAtActor(BlockRun& run, KActor* from, bool atCarryingPoint) {
    KActor* self = run.actor.get();
    KActor* catcher = run.target.get();
    if (self) {
        KActorStateExtends::RemoveState(self, run.state);
        Self::CheckAndBlindRelation(self, catcher);
    }
    // A target without a carrying point was never sent "catch", so its Position state is broken
    // here instead.
    if (catcher && !atCarryingPoint)
        KActorStateExtends::BreakState(catcher, KActorStateType::Position);
    if (from && catcher) {
        // The sides are compared by x alone. With the thrower at x = 3 and the catcher at x = 1
        // the difference is 2, so the thrower turns to 200 and the catcher to 160. An equal x
        // counts as the thrower on the left, which swaps the two.
        const bool throwerOnTheRight =
            from->transform().position().x - catcher->transform().position().x > 0.0f;
        const float throwerYaw =
            throwerOnTheRight ? Self::RIGHT_ROTATE_OFFSET : Self::LEFT_ROTATE_OFFSET;
        const float catcherYaw =
            throwerOnTheRight ? Self::LEFT_ROTATE_OFFSET : Self::RIGHT_ROTATE_OFFSET;
        // Only a target with a carrying point is turned; one without keeps its heading, while the
        // thrower turns in both cases.
        if (atCarryingPoint)
            Self::SendRotateEvent(run.runtime, catcher->GetId(), {0.0f, catcherYaw, 0.0f},
                                  Self::ROTATE_DURATION);
        Self::SendRotateEvent(run.runtime, from->GetId(), {0.0f, throwerYaw, 0.0f},
                              Self::ROTATE_DURATION);
    }
    run.StopTask();
}

// Arrival at a position: nobody can catch the actor, so there is no attaching and only the thrower
// turns. A thrower at x = 1 with the position at x = 4 gives -3 and a yaw of 160.
void EndAtPosition(BlockRun& run, KActor* from, glm::vec3 position) {
    if (from) {
        const float yaw = from->transform().position().x - position.x > 0.0f
                              ? Self::RIGHT_ROTATE_OFFSET
                              : Self::LEFT_ROTATE_OFFSET;
        Self::SendRotateEvent(run.runtime, from->GetId(), {0.0f, yaw, 0.0f}, Self::ROTATE_DURATION);
    }
    // End also takes the state off, which EndAtActor has to do by itself before it attaches the
    // actor.
    run.End();
}

// Returns the empty result itself, so that a failed check can log and leave in one statement.
std::optional<HeartMember::BlockAwaitable> Refuse(const std::string& blockId,
                                                  const std::string& why) {
    engine::Log::Warning("beThrow {}: {}; the block passes", blockId, why);
    return std::nullopt;
}

std::optional<HeartMember::BlockAwaitable> BeThrow(const ParamMap& params,
                                                   const std::string& blockId,
                                                   const std::string& entityId,
                                                   RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    // Everything is checked before the actor leaves its carrier: a block that
    // cannot fly must not leave it hanging where the carrier held it.
    const std::string* value = params.Find("TARGET");
    const std::string* throwerId = params.Find("THROWER_ID");
    if (!value || !throwerId) return Refuse(blockId, "\"TARGET\" and \"THROWER_ID\" are needed");
    IGameController* controller = IGameController::Current();
    const engine::Ref<KActor> thrower = controller->GetAllKActors().Find(*throwerId);
    if (!thrower) return Refuse(blockId, "no thrower '" + *throwerId + "'");
    // A leading "(" alone decides that the value is a stage position; any other text is looked up
    // as an actor's id.
    const bool atPosition = value->starts_with("(");
    glm::vec3 targetPos{0.0f};  // the position, or where the target stood at the start
    if (atPosition) {
        try {
            targetPos = BlockFunctionHelper::ParseStagePosition(*value);
        } catch (const std::invalid_argument& error) {
            return Refuse(blockId, error.what());
        }
    } else {
        run->target = controller->GetAllKActors().Find(*value);
        if (!run->target) return Refuse(blockId, "no target '" + *value + "'");
    }
    KActor* self = run->actor.get();
    const engine::Ref<KActorFlyComponent> fly = self->GetFlyComponent();
    if (!fly) return Refuse(blockId, "the actor cannot fly");
    auto task = runtimeManager.NewHeartTask(blockId, entityId);

    run->state = KActorStateExtends::AddState(self, KActorState::THROW);
    // A failure reaction still under way is cancelled first, then the task and the flight are
    // stopped, and the idle pose comes last so that none of them is left running over it.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), fly] {
        auto run = weak.lock();
        if (!run) return;
        if (run->failure) run->failure->Cancel();
        run->StopTask();
        if (KActorFlyComponent* flight = fly.get()) flight->Stop();
        if (KActor* self = run->actor.get()) self->animator->Idle(false);
    };
    // The actor leaves its carrier before the flight is started, so the flight begins where the
    // carrier held it and not under the carrier's control.
    CarryingSteps::LeaveCarrierWhereItStands(self);
    KActorFlyComponent* flight = fly.get();
    bool atCarryingPoint = false;
    if (atPosition) {
        flight->FlyToPosition(
            targetPos, Util::EngineHelper::DEFAULT_ANGLE, 0.0f,
            [run, thrower, targetPos] { EndAtPosition(*run, thrower.get(), targetPos); });
    } else {
        KActor* target = run->target.get();
        // Decided once, at the start, and copied into the tick and the arrival, so that both agree
        // on whether this flight is to be caught.
        atCarryingPoint = CarryingSteps::CarryingPointOf(target) != nullptr;
        flight->FlyToTarget(target, [run, thrower, atCarryingPoint] {
            EndAtActor(*run, thrower.get(), atCarryingPoint);
        });
        // In a flight to an actor this variable was still unused; it now keeps the target's
        // starting place, against which the ticks measure movement.
        targetPos = target->transform().position();
    }
    // The lambda is mutable because `catchSent` lives in it and has to keep its value from one
    // tick to the next.
    task->onTick = [run, fly, value = *value, atPosition, atCarryingPoint, targetPos,
                    catchSent = false]() mutable {
        // An actor removed in flight never arrives: its block must not wait for it.
        if (!run->actor || !fly) return run->StopTask();
        if (!atPosition) FlightTick(*run, fly.get(), value, atCarryingPoint, targetPos, catchSent);
    };
    // No life time is set here, because the length of the flight is not known in advance: the
    // arrival, a break or the check in the tick stops the task.
    task->blocking = true;
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BeThrowDomainFunction::BeThrowDomainFunction() : GetDomainFunction(BeThrow) {}

// `targetKActor` may be null, when the target went away during the flight. Otherwise the actor is
// attached only if the target holds CATCH at this moment.
void BeThrowDomainFunction::CheckAndBlindRelation(KActor* kActor, KActor* targetKActor) {
    // A target in one carrying chain with the actor would close a loop of carriers.
    if (BlockFunctionHelper::HasInvalidParam(kActor, targetKActor))
        CarryingSteps::DropToGround(kActor);
    else
        CarryingSteps::AttachOrDrop(kActor, targetKActor, KActorState::CATCH);
}

void BeThrowDomainFunction::SendCatchEvent(RuntimeManager& runtimeManager,
                                           const std::string& entityId,
                                           const std::string& triggerCatchEventTime) {
    CarryingSteps::SendInternalBlock(runtimeManager, entityId, "catch",
                                     {{"DURATION", triggerCatchEventTime}});
}

void BeThrowDomainFunction::SendRotateEvent(RuntimeManager& runtimeManager,
                                            const std::string& entityId, const glm::vec3& angle,
                                            float duration) {
    GoToDomainFunction::SendRotateEvent(runtimeManager, entityId, angle, duration);
}
