/*
 * Brings a jumper to another actor and attaches it there, through a chain of asynchronous steps.
 * StartJumpOnto prepares the run, its JUMP_ONTO state and a task; the task's start leads through
 * LandOnGround, if the jumper is carried, to GoToTarget, JumpOnto and CheckAndBlindRelation, and
 * OnEndHandle closes the run. Each step is started by the previous one's callback, and they share
 * the run, which holds the actor, the target, the wait token and the failure token. Beside this
 * chain, every tick checks the target again until the run is failing. BreakAction is the common
 * way to stop whatever step is pending.
 */
#include "blocks/behaviours/jump_onto_domain_function.h"

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_nav_component.h"

namespace {

using Data = JumpOntoDomainFunction::Data;
using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

constexpr float WAIT_SECONDS = 1.0f;
// Reported as the block's expected life time only; the real end comes from OnEndHandle, however
// long the walk takes.
constexpr float LIFE_TIME = 3.0f;
// Each jump's flight, and the target's "DURATION".
constexpr float JUMP_SECONDS = 0.5f;
// The same duration as JUMP_SECONDS, as text for the block parameter. Change the two together, or
// the target will be told a different time from the one the jump takes.
constexpr char JUMP_DURATION[] = "0.5";

std::optional<HeartMember::BlockAwaitable> StartJumpOnto(const ParamMap& params,
                                                         const std::string& blockId,
                                                         const std::string& entityId,
                                                         RuntimeManager& runtimeManager) {
    // Without a run for this actor the block does nothing and creates no task.
    Data data = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!data) return std::nullopt;
    KActor* jumper = data->actor.get();
    const std::string* target = params.Find("TARGET");
    if (target && !target->empty())
        data->target = IGameController::Current()->GetAllKActors().Find(*target);
    // Remembered during preparation, so that onStart can choose between jumping down first and
    // walking straight away.
    const engine::Ref<KActor> carrier = jumper->GetParentInfo().kActor.get();

    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    data->state = KActorStateExtends::AddState(jumper, KActorState::JUMP_ONTO);
    // Held weakly: the state would otherwise keep the run, and the run the state.
    std::weak_ptr<BlockRun> weak = data;
    data->state->onBreak = [weak] {
        if (Data data = weak.lock()) {
            JumpOntoDomainFunction::BreakAction(data, true);
            data->StopTask();
        }
    };
    data->state->onDestroy = [weak] {
        Data data = weak.lock();
        if (!data) return;
        // Only the scene's reset ends the state with a flight under way, after
        // putting the actor back where it was edited: the flight is cut there,
        // not dropped to the ground.
        CarryingSteps::CutFlight(data->actor.get());
        JumpOntoDomainFunction::BreakAction(data, true);
    };
    task->blocking = true;

    // Must follow the state and the callbacks above and precede the life time below, which depends
    // on whether the run is already failing.
    JumpOntoDomainFunction::InvalidParamHandle(data);
    const float lifeTime =
        data->failing ? BlockFunctionHelper::GetDurationOfFailureAnimation(jumper) : LIFE_TIME;
    task->onStart = [data, carrier] {
        if (data->failing) return;
        if (carrier)
            JumpOntoDomainFunction::LandOnGround(data, carrier);
        else
            JumpOntoDomainFunction::GoToTarget(data);
    };
    // Stops checking once the run fails; otherwise each tick would break the action and start the
    // reaction anew.
    task->onTick = [data] {
        if (!data->failing) JumpOntoDomainFunction::InvalidParamHandle(data);
    };
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);
    data->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

JumpOntoDomainFunction::JumpOntoDomainFunction() : GetDomainFunction(StartJumpOnto) {}

// The walk starts from the jump's callback, so the jumper is down before it navigates. If the
// carrier has gone there is nothing to jump down beside, and the walk starts at once.
void JumpOntoDomainFunction::LandOnGround(const Data& data, const engine::Ref<KActor>& carrierRef) {
    KActor* self = data->actor.get();
    KActor* carrier = carrierRef.get();
    if (!self) return;
    if (!carrier) return GoToTarget(data);
    CarryingSteps::JumpDownBeside(self, carrier, JUMP_SECONDS, [data] { GoToTarget(data); });
}

void JumpOntoDomainFunction::GoToTarget(const Data& data) {
    KActor* self = data->actor.get();
    KActor* target = data->target.get();
    // A target gone meanwhile fails the next tick's check.
    if (!self || !target) return;
    self->animator->PlayAnimation("walk");
    // If the jumper has gone by the time of arrival the chain simply stops here, and the next
    // tick's InvalidParamHandle stops the task.
    self->GetKActorNavComponent()->StartNavigate(target, [data] {
        KActor* self = data->actor.get();
        if (!self) return;
        self->animator->PlayAnimation("idle");
        JumpOnto(data);
    });
}

void JumpOntoDomainFunction::JumpOnto(const Data& data) {
    KActor* self = data->actor.get();
    KActor* target = data->target.get();
    if (!self || !target) return;
    // Sent before the jump so that the target can enter its passive state during the flight;
    // CheckAndBlindRelation looks for that state on landing.
    SendCatchUpEvent(data);
    if (CarryingSteps::CarryingPointOf(target)) {
        self->GetFlyComponent()->FlyToTarget(target, JUMP_SECONDS,
                                             [data] { CheckAndBlindRelation(data); });
    } else if (self->kActorType != KActorType::HUMANOID) {
        // The token lets BreakAction cancel the wait, so it has to be set before WaitOneSecond
        // passes it on.
        data->wait = MakeCancelToken();
        WaitOneSecond(data, [data] { OnEndHandle(data); });
    } else {
        data->Fail();
    }
}

// Reads the target without a check, so call it only with a live target, as JumpOnto does after its
// own test.
void JumpOntoDomainFunction::SendCatchUpEvent(const Data& data) {
    CarryingSteps::SendInternalBlock(data->runtime, data->target->GetId(), "beJumpOnto",
                                     {{"DURATION", JUMP_DURATION}});
}

void JumpOntoDomainFunction::WaitOneSecond(const Data& data, std::function<void()> callBack) {
    BlockFunctionHelper::WaitGameTime(WAIT_SECONDS, data->wait,
                                      [data, callBack = std::move(callBack)] {
                                          // Cleared before the callback, because the callback ends
                                          // the run; a BreakAction from there then finds no
                                          // finished wait to cancel.
                                          data->wait = nullptr;
                                          callBack();
                                      });
}

void JumpOntoDomainFunction::CheckAndBlindRelation(const Data& data) {
    if (KActor* self = data->actor.get())
        CarryingSteps::AttachOrDrop(self, data->target.get(), KActorState::BE_JUMP_ONTO);
    OnEndHandle(data);
}

// The normal end, whether or not the jumper was attached. The pose is reset and the state removed
// before the task is stopped.
void JumpOntoDomainFunction::OnEndHandle(const Data& data) {
    if (KActor* self = data->actor.get()) {
        self->ResetAnimation(false);
        KActorStateExtends::RemoveState(self, data->state);
    }
    data->StopTask();
}

// May be called at any step: the flight, the walk and the tokens are each tested first, so steps
// that never started are passed over.
void JumpOntoDomainFunction::BreakAction(const Data& data, bool includeInValidAnim) {
    if (KActor* self = data->actor.get()) {
        KActorFlyComponent* flight = self->GetFlyComponent();
        if (flight && flight->IsFlying()) flight->Stop();
        if (KActorNavComponent* nav = self->kActorNavComponent.get()) nav->ResetNavigateConfig();
    }
    if (data->wait) data->wait->Cancel();
    if (includeInValidAnim && data->failure) data->failure->Cancel();
}

void JumpOntoDomainFunction::InvalidParamHandle(const Data& data) {
    KActor* self = data->actor.get();
    if (!self) return data->StopTask();
    if (!BlockFunctionHelper::HasInvalidParam(self, data->target.get())) return;
    // False leaves the failure token alone, since the reaction is about to start. The break goes
    // first so that no walk or flight continues underneath it.
    BreakAction(data, false);
    data->Fail();
}
