#include "blocks/behaviours/throw_domain_function.h"

#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;
using ThrowData = ThrowDomainFunction::ThrowData;
using ThrowDataPtr = ThrowDomainFunction::ThrowDataPtr;

void StopTaskOf(const ThrowData& data) {
    if (auto task = data.heartTask.lock()) data.runtimeManager->StopTask(task->id);
}

std::optional<HeartMember::BlockAwaitable> Throw(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    const std::string* value = params.Find("TARGET");
    // Read before the state: a spoilt position must not break what the thrower is doing.
    try {
        if (!value) throw std::invalid_argument("no \"TARGET\"");
        if (value->starts_with("(")) BlockFunctionHelper::ParseStagePosition(*value);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("throw {}: {}; the block passes", blockId, error.what());
        return std::nullopt;
    }

    auto data = std::make_shared<ThrowData>();
    data->kActor = BlockFunctionHelper::FindKActor(entityId);
    KActor* thrower = data->kActor.get();
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    data->heartTask = task;
    data->runtimeManager = &runtimeManager;
    data->paramValue = *value;
    data->entityId = entityId;

    data->stateInfo = KActorStateExtends::AddState(thrower, KActorState::THROW);
    data->stateInfo->taskId = task->id;
    data->stateInfo->onDestroy = [weak = std::weak_ptr<ThrowData>(data)] {
        if (auto data = weak.lock()) ThrowDomainFunction::HandleDestroy(data);
    };
    data->stateInfo->onBreak = [weak = std::weak_ptr<ThrowData>(data)] {
        if (auto data = weak.lock()) ThrowDomainFunction::HandleFinish(data);
    };
    if (!CarryingSteps::CarriedBy(thrower)) data->toPlayInvalidAnim = true;
    ThrowDomainFunction::GetTargetPosition(data);
    ThrowDomainFunction::SetLifeTime(data);

    task->onStart = [data] {
        if (data->toPlayInvalidAnim)
            ThrowDomainFunction::HandleInvalidParam(data);
        else
            ThrowDomainFunction::HandleThrow(data);
    };
    task->onEnd = [data] {
        if (KActor* self = data->kActor.get())
            KActorStateExtends::RemoveState(self, data->stateInfo);
    };
    task->lifeTime = data->lifeTime;
    task->blocking = true;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, data->lifeTime);
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

ThrowDomainFunction::ThrowDomainFunction() : GetDomainFunction(Throw) {}

void ThrowDomainFunction::GetTargetPosition(const ThrowDataPtr& data) {
    if (data->paramValue.starts_with("(")) {
        data->targetPos = BlockFunctionHelper::ParseStagePosition(data->paramValue);
        return;
    }
    IGameController* controller = IGameController::Current();
    KActor* target = controller ? controller->GetAllKActors().Find(data->paramValue) : nullptr;
    if (BlockFunctionHelper::HasInvalidParam(data->kActor.get(), target)) {
        data->toPlayInvalidAnim = true;
        return;
    }
    data->targetPos = target->transform().position();
    data->hasPlacePoint = CarryingSteps::CarryingPointOf(target) != nullptr;
}

void ThrowDomainFunction::SetLifeTime(const ThrowDataPtr& data) {
    KActor* thrower = data->kActor.get();
    if (!data->toPlayInvalidAnim) {
        const engine::Animator* body =
            thrower->animator ? thrower->animator->GetMainAnimator() : nullptr;
        data->lifeTime =
            Util::EngineHelper::GetAnimationClipsLength(body, "throw") + data->rotateDuration;
    } else if (thrower->kActorType != KActorType::HUMANOID) {
        data->lifeTime = data->waitAnimTime;
    } else {
        data->lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(thrower);
    }
}

void ThrowDomainFunction::HandleThrow(const ThrowDataPtr& data) {
    KActor* thrower = data->kActor.get();
    if (!thrower) return;
    thrower->animator->PlayAnimation("walk");
    // At the thrower's own height: a thrower carried above the ground, or a
    // target that is, would otherwise tilt toward it.
    glm::vec3 aim = data->targetPos;
    aim.y = thrower->transform().position().y;
    // The thrower's own look-at tween, so that resetting the scene kills it too.
    thrower->LookAtPosition(aim, data->rotateDuration, [weak = std::weak_ptr<ThrowData>(data)] {
        auto data = weak.lock();
        KActor* thrower = data ? data->kActor.get() : nullptr;
        if (!thrower) return;
        data->rotateTweener = engine::Tween();
        KActor* child = CarryingSteps::CarriedBy(thrower);
        if (!child) return HandleInvalidParam(data);
        thrower->animator->PlayAnimation("throw");
        SendBeThrowEvent(data, child->GetId());
    });
    data->rotateTweener = thrower->lookAtTweener;
    if (data->hasPlacePoint) SendRotateEvent(data);
}

void ThrowDomainFunction::SendRotateEvent(const ThrowDataPtr& data) {
    KActor* thrower = data->kActor.get();
    CarryingSteps::SendInternalBlock(
        *data->runtimeManager, data->paramValue, "lookAt",
        {{"TARGET", Util::EngineHelper::Vector3ToString(thrower->transform().position())}});
}

void ThrowDomainFunction::SendBeThrowEvent(const ThrowDataPtr& data, const std::string& child) {
    CarryingSteps::SendInternalBlock(
        *data->runtimeManager, child, "beThrow",
        {{"TARGET", data->paramValue}, {"THROWER_ID", data->entityId}});
}

void ThrowDomainFunction::HandleInvalidParam(const ThrowDataPtr& data) {
    KActor* thrower = data->kActor.get();
    if (!thrower) return;
    if (thrower->kActorType == KActorType::HUMANOID) {
        data->invalidAnimTask = BlockFunctionHelper::StartInvalidParamAnim(thrower, data->stateInfo,
                                                                           *data->runtimeManager);
        return;
    }
    data->waitOneSecondSource = MakeCancelToken();
    BlockFunctionHelper::WaitGameTime(
        data->waitAnimTime, data->waitOneSecondSource, [weak = std::weak_ptr<ThrowData>(data)] {
            auto data = weak.lock();
            if (!data) return;
            data->waitOneSecondSource = nullptr;
            // The normal end: the state goes too, so that nothing is left to break later.
            StopTaskOf(*data);
            if (KActor* self = data->kActor.get())
                KActorStateExtends::RemoveState(self, data->stateInfo);
        });
}

void ThrowDomainFunction::HandleFinish(const ThrowDataPtr& data) {
    StopTaskOf(*data);
    HandleDestroy(data);
}

void ThrowDomainFunction::HandleDestroy(const ThrowDataPtr& data) {
    if (CancelTokenPtr token = std::exchange(data->invalidAnimTask, nullptr)) token->Cancel();
    if (CancelTokenPtr token = std::exchange(data->waitOneSecondSource, nullptr)) token->Cancel();
    data->rotateTweener.Kill();
    if (KActor* thrower = data->kActor.get()) thrower->ResetAnimation(false);
}
