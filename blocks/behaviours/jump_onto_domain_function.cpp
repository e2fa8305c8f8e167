#include "blocks/behaviours/jump_onto_domain_function.h"

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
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

float JumpSeconds(const Data& data) { return BlockParams::ParseFloat(data->jumpOntoDuration); }

std::optional<HeartMember::BlockAwaitable> StartJumpOnto(const ParamMap& params,
                                                         const std::string& blockId,
                                                         const std::string& entityId,
                                                         RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    KActor* jumper = BlockFunctionHelper::FindKActor(entityId);
    auto data = std::make_shared<JumpOntoData>();
    data->kActor = jumper;
    const std::string* target = params.Find("TARGET");
    if (target && !target->empty())
        data->targetKActor = IGameController::Current()->GetAllKActors().Find(*target);
    data->parentKActor = jumper->GetParentInfo().kActor.get();
    data->runtimeManager = &runtimeManager;

    auto task = std::make_shared<HeartTask>(blockId, entityId);
    data->taskId = task->id;
    data->stateInfo = KActorStateExtends::AddState(jumper, KActorState::JUMP_ONTO);
    data->stateInfo->taskId = task->id;
    // Held weakly: the state would otherwise keep the run, and the run the state.
    std::weak_ptr<JumpOntoData> weak = data;
    data->stateInfo->onBreak = [weak] {
        if (Data data = weak.lock()) {
            JumpOntoDomainFunction::BreakAction(data, true);
            data->runtimeManager->StopTask(data->taskId);
        }
    };
    data->stateInfo->onDestroy = [weak] {
        Data data = weak.lock();
        if (!data) return;
        // Only the scene's reset ends the state with a flight under way, after
        // putting the actor back where it was edited: the flight is cut there,
        // not dropped to the ground.
        CarryingSteps::CutFlight(data->kActor.get());
        JumpOntoDomainFunction::BreakAction(data, true);
    };
    task->blocking = true;

    JumpOntoDomainFunction::InvalidParamHandle(data);
    task->onStart = [data] {
        if (data->toPlayInvalidAnim) return;
        if (data->parentKActor)
            JumpOntoDomainFunction::LandOnGround(data);
        else
            JumpOntoDomainFunction::GoToTarget(data);
    };
    task->onTick = [data] {
        if (!data->toPlayInvalidAnim) JumpOntoDomainFunction::InvalidParamHandle(data);
    };
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, data->lifeTime);
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

JumpOntoDomainFunction::JumpOntoDomainFunction() : GetDomainFunction(StartJumpOnto) {}

void JumpOntoDomainFunction::LandOnGround(const Data& data) {
    KActor* self = data->kActor.get();
    KActor* carrier = data->parentKActor.get();
    if (!self) return;
    if (!carrier) return GoToTarget(data);
    CarryingSteps::JumpDownBeside(self, carrier, JumpSeconds(data), [data] { GoToTarget(data); });
}

void JumpOntoDomainFunction::GoToTarget(const Data& data) {
    KActor* self = data->kActor.get();
    KActor* target = data->targetKActor.get();
    // A target gone meanwhile fails the next tick's check.
    if (!self || !target) return;
    self->animator->PlayAnimation("walk");
    self->GetKActorNavComponent()->StartNavigate(target, [data] {
        KActor* self = data->kActor.get();
        if (!self) return;
        self->animator->PlayAnimation("idle");
        JumpOnto(data);
    });
}

void JumpOntoDomainFunction::JumpOnto(const Data& data) {
    KActor* self = data->kActor.get();
    KActor* target = data->targetKActor.get();
    if (!self || !target) return;
    SendCatchUpEvent(data);
    if (CarryingSteps::CarryingPointOf(target)) {
        self->GetFlyComponent()->FlyToTarget(target, JumpSeconds(data),
                                             [data] { CheckAndBlindRelation(data); });
    } else if (self->kActorType != KActorType::HUMANOID) {
        data->waitOneSecondSource = MakeCancelToken();
        WaitOneSecond(data, [data] { OnEndHandle(data); });
    } else {
        data->invalidAnimTask = BlockFunctionHelper::StartInvalidParamAnim(self, data->stateInfo,
                                                                           *data->runtimeManager);
        data->toPlayInvalidAnim = true;
    }
}

void JumpOntoDomainFunction::SendCatchUpEvent(const Data& data) {
    CarryingSteps::SendInternalBlock(*data->runtimeManager, data->targetKActor->GetId(),
                                     "beJumpOnto", {{"DURATION", data->jumpOntoDuration}});
}

void JumpOntoDomainFunction::WaitOneSecond(const Data& data, std::function<void()> callBack) {
    BlockFunctionHelper::WaitGameTime(WAIT_SECONDS, data->waitOneSecondSource,
                                      [data, callBack = std::move(callBack)] {
                                          data->waitOneSecondSource = nullptr;
                                          callBack();
                                      });
}

void JumpOntoDomainFunction::CheckAndBlindRelation(const Data& data) {
    if (KActor* self = data->kActor.get())
        CarryingSteps::AttachOrDrop(self, data->targetKActor.get(), KActorState::BE_JUMP_ONTO);
    OnEndHandle(data);
}

void JumpOntoDomainFunction::OnEndHandle(const Data& data) {
    if (KActor* self = data->kActor.get()) {
        self->ResetAnimation(false);
        KActorStateExtends::RemoveState(self, data->stateInfo);
    }
    data->runtimeManager->StopTask(data->taskId);
}

void JumpOntoDomainFunction::BreakAction(const Data& data, bool includeInValidAnim) {
    if (KActor* self = data->kActor.get()) {
        KActorFlyComponent* flight = self->GetFlyComponent();
        if (flight && flight->IsFlying()) flight->Stop();
        if (KActorNavComponent* nav = self->kActorNavComponent.get()) nav->ResetNavigateConfig();
    }
    if (data->waitOneSecondSource) data->waitOneSecondSource->Cancel();
    if (includeInValidAnim && data->invalidAnimTask) data->invalidAnimTask->Cancel();
}

void JumpOntoDomainFunction::InvalidParamHandle(const Data& data) {
    KActor* self = data->kActor.get();
    if (!self) return data->runtimeManager->StopTask(data->taskId);
    if (!BlockFunctionHelper::HasInvalidParam(self, data->targetKActor.get())) return;
    BreakAction(data, false);
    data->invalidAnimTask =
        BlockFunctionHelper::StartInvalidParamAnim(self, data->stateInfo, *data->runtimeManager);
    data->toPlayInvalidAnim = true;
    data->lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(self);
}
