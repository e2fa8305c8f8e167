#include "blocks/behaviours/be_throw_domain_function.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <memory>
#include <stdexcept>

#include "blocks/behaviours/go_to_domain_function.h"
#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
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

// What one run of the block shares between its callbacks. The state's break
// callback holds it weakly: the state would otherwise keep it, and it the state.
struct BeThrowRun {
    engine::Ref<KActor> kActor;
    engine::Ref<KActorFlyComponent> fly;
    engine::Ref<KActor> thrower;
    engine::Ref<KActor> target;  // none when thrown at a position
    std::string value;
    RuntimeManager* runtimeManager = nullptr;
    std::string taskId;
    KActorStateInfoPtr state;
    bool toPlayInvalidAnim = false;
    CancelTokenPtr invalidAnimTask;
    bool hasPlacePoint = false;
    bool hasSendEvent = false;  // "catch" has gone out; the flight is no longer re-aimed
    glm::vec3 targetPos{0.0f};  // the position, or where the target stood at the start

    // Each tick of the task after its first.
    void Tick();
    void FlightTick();
    void EndAtActor();
    void EndAtPosition();
};

void BeThrowRun::Tick() {
    // An actor removed in flight never arrives: its block must not wait for it.
    if (!kActor || !fly) return runtimeManager->StopTask(taskId);
    if (!value.starts_with("(")) FlightTick();
}

// A flight toward an actor: the target is checked and followed.
void BeThrowRun::FlightTick() {
    KActor* self = kActor.get();
    KActorFlyComponent* flight = fly.get();
    if (!toPlayInvalidAnim && BlockFunctionHelper::HasInvalidParam(self, target.get())) {
        invalidAnimTask = BlockFunctionHelper::StartInvalidParamAnim(self, state, *runtimeManager);
        toPlayInvalidAnim = true;
        flight->Stop();
    }
    if (toPlayInvalidAnim || hasSendEvent) return;
    KActor* aim = target.get();
    if (hasPlacePoint && flight->duration <= Self::TRIGGER_CATCH_EVENT_TIME) {
        Self::SendCatchEvent(*runtimeManager, value,
                             fmt::format("{}", Self::TRIGGER_CATCH_EVENT_TIME));
        hasSendEvent = true;
    }
    // targetPos keeps the first place: a target that has moved is re-aimed every tick.
    if (glm::distance(aim->transform().position(), targetPos) > 1e-5f) flight->UpdateTarget(aim);
}

void BeThrowRun::EndAtActor() {
    KActor* self = kActor.get();
    KActor* catcher = target.get();
    if (self) {
        KActorStateExtends::RemoveState(self, state);
        Self::CheckAndBlindRelation(self, catcher);
    }
    if (catcher && !hasPlacePoint)
        KActorStateExtends::BreakState(catcher, KActorStateType::Position);
    KActor* from = thrower.get();
    if (from && catcher) {
        const bool throwerOnTheRight =
            from->transform().position().x - catcher->transform().position().x > 0.0f;
        const float throwerYaw =
            throwerOnTheRight ? Self::RIGHT_ROTATE_OFFSET : Self::LEFT_ROTATE_OFFSET;
        const float catcherYaw =
            throwerOnTheRight ? Self::LEFT_ROTATE_OFFSET : Self::RIGHT_ROTATE_OFFSET;
        if (hasPlacePoint)
            Self::SendRotateEvent(*runtimeManager, catcher->GetId(), {0.0f, catcherYaw, 0.0f},
                                  Self::ROTATE_DURATION);
        Self::SendRotateEvent(*runtimeManager, from->GetId(), {0.0f, throwerYaw, 0.0f},
                              Self::ROTATE_DURATION);
    }
    runtimeManager->StopTask(taskId);
}

void BeThrowRun::EndAtPosition() {
    if (KActor* from = thrower.get()) {
        const float yaw = from->transform().position().x - targetPos.x > 0.0f
                              ? Self::RIGHT_ROTATE_OFFSET
                              : Self::LEFT_ROTATE_OFFSET;
        Self::SendRotateEvent(*runtimeManager, from->GetId(), {0.0f, yaw, 0.0f},
                              Self::ROTATE_DURATION);
    }
    if (KActor* self = kActor.get()) KActorStateExtends::RemoveState(self, state);
    runtimeManager->StopTask(taskId);
}

std::optional<HeartMember::BlockAwaitable> Refuse(const std::string& blockId,
                                                  const std::string& why) {
    engine::Log::Warning("beThrow {}: {}; the block passes", blockId, why);
    return std::nullopt;
}

std::optional<HeartMember::BlockAwaitable> BeThrow(const ParamMap& params,
                                                   const std::string& blockId,
                                                   const std::string& entityId,
                                                   RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    // Everything is checked before the actor leaves its carrier: a block that
    // cannot fly must not leave it hanging where the carrier held it.
    auto run = std::make_shared<BeThrowRun>();
    const std::string* value = params.Find("TARGET");
    const std::string* throwerId = params.Find("THROWER_ID");
    if (!value || !throwerId) return Refuse(blockId, "\"TARGET\" and \"THROWER_ID\" are needed");
    IGameController* controller = IGameController::Current();
    run->thrower = controller->GetAllKActors().Find(*throwerId);
    if (!run->thrower) return Refuse(blockId, "no thrower '" + *throwerId + "'");
    run->value = *value;
    const bool atPosition = value->starts_with("(");
    if (atPosition) {
        try {
            run->targetPos = BlockFunctionHelper::ParseStagePosition(*value);
        } catch (const std::invalid_argument& error) {
            return Refuse(blockId, error.what());
        }
    } else {
        run->target = controller->GetAllKActors().Find(*value);
        if (!run->target) return Refuse(blockId, "no target '" + *value + "'");
    }
    run->kActor = BlockFunctionHelper::FindKActor(entityId);
    KActor* self = run->kActor.get();
    run->fly = self->GetFlyComponent();
    if (!run->fly) return Refuse(blockId, "the actor cannot fly");
    run->runtimeManager = &runtimeManager;
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    run->taskId = task->id;

    run->state = KActorStateExtends::AddState(self, KActorState::THROW);
    run->state->taskId = task->id;
    run->state->onBreak = [weak = std::weak_ptr<BeThrowRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        if (run->invalidAnimTask) run->invalidAnimTask->Cancel();
        run->runtimeManager->StopTask(run->taskId);
        if (KActorFlyComponent* flight = run->fly.get()) flight->Stop();
        if (KActor* self = run->kActor.get()) self->animator->Idle(false);
    };
    CarryingSteps::LeaveCarrierWhereItStands(self);
    KActorFlyComponent* flight = run->fly.get();
    if (atPosition) {
        flight->FlyToPosition(run->targetPos, Util::EngineHelper::DEFAULT_ANGLE, 0.0f,
                              [run] { run->EndAtPosition(); });
    } else {
        KActor* target = run->target.get();
        run->hasPlacePoint = CarryingSteps::CarryingPointOf(target) != nullptr;
        flight->FlyToTarget(target, [run] { run->EndAtActor(); });
        run->targetPos = target->transform().position();
    }
    task->onTick = [run] { run->Tick(); };
    task->blocking = true;
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BeThrowDomainFunction::BeThrowDomainFunction() : GetDomainFunction(BeThrow) {}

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
