/*
 * Makes an actor fetch another one and carry it. PickUpBlock prepares the run, its PICK_UP state
 * and a task; from the task's start the steps follow one another by callback: down from a carrier
 * if there is one, walk, pick clip, attachment, turn to the camera, and OnEndHandle. Humanoids
 * also turn to the target before picking and are attached to it part-way through the clip, others
 * at its end. The run shared by the steps holds one wait token and one failure token, and
 * BreakAction stops whatever is pending through them and the actor's movement components.
 */
#include "blocks/behaviours/pick_up_domain_function.h"

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_nav_component.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;
using Data = PickUpDomainFunction::Data;

bool IsHumanoid(const KActor* actor) { return actor->kActorType == KActorType::HUMANOID; }

// A game-time wait of the run, whose token is cleared when it completes. The
// pick waits for one thing at a time.
void Wait(const Data& data, float seconds, std::function<void()> then) {
    data->wait = MakeCancelToken();
    BlockFunctionHelper::WaitGameTime(seconds, data->wait, [data, then = std::move(then)] {
        // Has to come before then(), which may start the next wait. Cleared afterwards, it would
        // wipe out the new token, and BreakAction could no longer cancel that wait.
        data->wait = nullptr;
        then();
    });
}

void Cancel(CancelTokenPtr& token) {
    // The field is emptied before Cancel is called, so a token is cancelled once even if this is
    // reached again from within. A null token is passed over.
    if (CancelTokenPtr pending = std::exchange(token, nullptr)) pending->Cancel();
}

void StartFailure(const Data& data) {
    // The running step is stopped first, without touching the failure token, and then the reaction
    // starts.
    PickUpDomainFunction::BreakAction(data, false);
    data->Fail();
}

std::optional<HeartMember::BlockAwaitable> PickUpBlock(const ParamMap& params,
                                                       const std::string& blockId,
                                                       const std::string& entityId,
                                                       RuntimeManager& runtimeManager) {
    Data data = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!data) return std::nullopt;
    // A missing parameter passes with a warning, before any state or task exists. A parameter that
    // finds nobody goes on and ends in the failure reaction.
    const std::string* targetId = params.Find("TARGET");
    if (!targetId) {
        engine::Log::Warning("pickUp {} of {} names no target; the block passes", blockId,
                             entityId);
        return std::nullopt;
    }
    KActor* picker = data->actor.get();
    // A position text or an unknown id finds nobody, which the validity test refuses.
    data->target = IGameController::Current()->GetAllKActors().Find(*targetId);
    const engine::Ref<KActor> carrier = picker->GetParentInfo().kActor.get();
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    float expected = PickUpDomainFunction::EXPECTED_LIFE_TIME;

    data->state = KActorStateExtends::AddState(picker, KActorState::PICK_UP);
    std::weak_ptr<BlockRun> weak = data;
    data->state->onBreak = [weak] {
        if (Data data = weak.lock()) {
            PickUpDomainFunction::BreakAction(data, true);
            data->StopTask();
        }
    };
    // Run by the normal end and by the scene's reset after a stop, which has put
    // the picker back where it was placed: a flight is cut, not dropped to the ground.
    data->state->onDestroy = [weak] {
        Data data = weak.lock();
        if (!data) return;
        CarryingSteps::CutFlight(data->actor.get());
        PickUpDomainFunction::BreakAction(data, true);
    };
    // The full validity test runs once, here. Later ticks check only that the target still exists
    // and is active.
    if (BlockFunctionHelper::HasInvalidParam(picker, data->target.get())) {
        StartFailure(data);
        expected = BlockFunctionHelper::GetDurationOfFailureAnimation(picker);
    }

    task->blocking = true;
    task->onStart = [data, carrier] {
        if (data->failing) return;
        if (carrier)
            PickUpDomainFunction::LandOnGround(data, carrier);
        else
            PickUpDomainFunction::GoToTarget(data);
    };
    // Covers the whole chain, so steps that find their target gone can just return: this check
    // starts the reaction.
    task->onTick = [data] {
        if (data->failing) return;
        KActor* target = data->target.get();
        if (target && target->gameObject()->activeInHierarchy()) return;
        StartFailure(data);
    };
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, expected);
    data->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

PickUpDomainFunction::PickUpDomainFunction() : GetDomainFunction(PickUpBlock) {}

void PickUpDomainFunction::LandOnGround(const Data& data, const engine::Ref<KActor>& carrierRef) {
    KActor* picker = data->actor.get();
    KActor* carrier = carrierRef.get();
    if (!picker) return;
    if (!carrier) {
        // Its carrier has gone from the stage: down where it is.
        CarryingSteps::LeaveCarrierWhereItStands(picker);
        // The actor has to be detached before it is dropped, and the walk is started last, from
        // the ground.
        CarryingSteps::DropToGround(picker);
        return GoToTarget(data);
    }
    CarryingSteps::JumpDownBeside(picker, carrier, 0.0f, [data] { GoToTarget(data); });
}

void PickUpDomainFunction::GoToTarget(const Data& data) {
    KActor* picker = data->actor.get();
    KActor* target = data->target.get();
    // A target gone meanwhile is the tick's to answer.
    if (!picker || !target) return;
    picker->animator->PlayAnimation("walk");
    // Arrival puts the picker back to idle. A humanoid then turns to the target before it picks;
    // another type picks straight away.
    picker->GetKActorNavComponent()->StartNavigate(target, [data] {
        KActor* picker = data->actor.get();
        if (!picker) return;
        picker->animator->Idle(false);
        if (IsHumanoid(picker))
            LookAtTarget(data, [data] { PickUp(data); });
        else
            PickUp(data);
    });
}

void PickUpDomainFunction::LookAtTarget(const Data& data, std::function<void()> callBack) {
    KActor* picker = data->actor.get();
    KActor* target = data->target.get();
    if (!picker || !target) return;
    const glm::vec3 at = target->transform().position();
    // Uses the target's x and z only: a target at (2, 1.5, 3) is faced as (2, 0, 3).
    picker->LookAtPosition({at.x, 0.0f, at.z}, LOOK_AT_TARGET_DURATION, std::move(callBack));
}

void PickUpDomainFunction::PickUp(const Data& data) {
    KActor* picker = data->actor.get();
    if (!picker) return;
    // A picker with nowhere to hold anything waits and ends normally. The event has not been sent
    // yet, so the target is not disturbed.
    if (!CarryingSteps::CarryingPointOf(picker)) {
        WaitOneSecond(data, [data] { OnEndHandle(data); });
        return;
    }
    // Sent before the clip so that the target can enter BE_PICK_UP while the clip plays;
    // CheckAndBlindRelation attaches only a target that holds this state.
    SendCatchUpEvent(data);
    if (IsHumanoid(picker))
        PlayPickUpAnimationForHumanoid(data, [data] { LookAtCamera(data); });
    else
        PlayPickUpAnimation(data, [data] { LookAtCamera(data); });
}

void PickUpDomainFunction::WaitOneSecond(const Data& data, std::function<void()> callBack) {
    Wait(data, NO_POINT_WAIT, std::move(callBack));
}

void PickUpDomainFunction::SendCatchUpEvent(const Data& data) {
    KActor* picker = data->actor.get();
    KActor* target = data->target.get();
    if (!picker || !target) return;
    // The target's block gets the picker's id as its own "TARGET", so each side knows the other.
    CarryingSteps::SendInternalBlock(data->runtime, target->GetId(), "bePickUp",
                                     {{"TARGET", picker->GetId()}});
}

// Splits the clip into two waits: up to the moment of the grip, then the remainder. Together they
// last pickUpAnimationDuration, so humanoidPickUpDuration has to be the smaller of the two.
void PickUpDomainFunction::PlayPickUpAnimationForHumanoid(const Data& data,
                                                          std::function<void()> callBack) {
    data->actor->animator->PlayAnimation("pick");
    Wait(data, humanoidPickUpDuration, [data, callBack = std::move(callBack)]() mutable {
        // The empty callback keeps the chain from moving on at the grip; callBack runs after the
        // second wait. The result is kept so that the hand is raised only if something was really
        // attached.
        const bool attached = CheckAndBlindRelation(data, {});
        Wait(data, pickUpAnimationDuration - humanoidPickUpDuration,
             [data, attached, callBack = std::move(callBack)] {
                 KActor* picker = data->actor.get();
                 if (attached && picker) picker->animator->RiseHand(true);
                 if (callBack) callBack();
             });
    });
}

void PickUpDomainFunction::PlayPickUpAnimation(const Data& data, std::function<void()> callBack) {
    data->actor->animator->PlayAnimation("pick");
    // Here the attachment waits for the whole clip, and CheckAndBlindRelation itself continues the
    // chain.
    Wait(data, pickUpAnimationDuration,
         [data, callBack = std::move(callBack)] { CheckAndBlindRelation(data, callBack); });
}

// Attaches the target if it still consents, else lowers the picker's hand. The callback runs in
// both cases, so an unsuccessful pick also goes on to the turn and the normal end.
bool PickUpDomainFunction::CheckAndBlindRelation(const Data& data, std::function<void()> callBack) {
    KActor* picker = data->actor.get();
    KActor* target = data->target.get();
    bool attached = false;
    if (picker && target && KActorStateExtends::HasState(target, KActorState::BE_PICK_UP, false))
        attached = CarryingSteps::AttachToCarryingPoint(target, picker);
    else if (picker)
        picker->animator->RiseHand(false);
    if (callBack) callBack();
    return attached;
}

void PickUpDomainFunction::LookAtCamera(const Data& data) {
    KActor* picker = data->actor.get();
    if (!picker) return;
    // The run ends from this turn's callback; if the turn is broken, the break handler stops the
    // task instead.
    picker->LookAtAngle(Util::EngineHelper::DEFAULT_ANGLE, LOOK_AT_CAMERA_DURATION,
                        [data] { OnEndHandle(data); });
}

void PickUpDomainFunction::OnEndHandle(const Data& data) {
    if (KActor* picker = data->actor.get()) {
        picker->ResetAnimation(false);
        // Removing the state runs its onDestroy, which calls BreakAction. By then the waits have
        // completed and cleared their token.
        KActorStateExtends::RemoveState(picker, data->state);
    }
    data->StopTask();
}

// Shared by the state's break, its destruction and StartFailure. The first two pass true to end
// the reaction as well; StartFailure passes false because it is about to start one.
void PickUpDomainFunction::BreakAction(const Data& data, bool includeInValidAnim) {
    if (KActor* picker = data->actor.get()) {
        KActorFlyComponent* fly = picker->GetFlyComponent();
        // Stopping a flight drops the picker to the ground, so onDestroy cuts the flight before it
        // gets here.
        if (fly && fly->IsFlying()) fly->Stop();
        picker->GetKActorNavComponent()->ResetNavigateConfig();
        picker->BreakLookAtTween();
        picker->KillRotateTweener();
    }
    Cancel(data->wait);
    if (includeInValidAnim) Cancel(data->failure);
}
