#include "blocks/steps/block_function_helper.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/ref.h"
#include "framework/core/timer_helper.h"
#include "model/editor/param_map.h"
#include "runtime/event_bus.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_point_controller.h"

namespace {

// Cancels a failure reaction when the runtime stops, so that a reaction left
// from a stopped run does not reset the actor's animation in the next one.
// Lives as long as the reaction's wait; the bus holds it weakly.
class CancelOnStop : public std::enable_shared_from_this<CancelOnStop> {
  public:
    explicit CancelOnStop(const CancelTokenPtr& token) : token_(token) {}
    void OnStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&) {
        if (CancelTokenPtr token = token_.lock()) token->Cancel();
    }

  private:
    std::weak_ptr<CancelToken> token_;
};

}  // namespace

bool BlockFunctionHelper::IsActorActive(const std::string& actorId) {
    IGameController* controller = IGameController::Current();
    KActor* actor = controller ? controller->GetAllKActors().Find(actorId) : nullptr;
    return actor && actor->gameObject()->activeInHierarchy();
}

bool BlockFunctionHelper::HasInvalidParam(KActor* kActor, KActor* target) {
    if (!kActor || !target) return true;
    if (!target->gameObject()->activeInHierarchy()) return true;
    using Util::EngineHelper;
    return EngineHelper::IsChildGeneration(target, kActor) ||
           EngineHelper::IsChildGeneration(kActor, target);
}

float BlockFunctionHelper::GetDurationOfFailureAnimation(KActor* actor) {
    if (!actor || actor->kActorType != KActorType::HUMANOID || !actor->animator) return 0.0f;
    return Util::EngineHelper::GetAnimationClipsLength(actor->animator->GetMainAnimator(),
                                                       "failure");
}

void BlockFunctionHelper::StartAimedBlock(const ParamMap& params, const std::string& blockId,
                                          const std::string& entityId,
                                          HeartMember::RuntimeManager& runtimeManager,
                                          PrepareAimedTask toPos, PrepareAimedTask toTarget) {
    if (!IsActorActive(entityId)) return;
    KActor* actor = FindKActor(entityId);
    auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
    const std::string& target = params.At("TARGET");
    const float expected =
        (target.starts_with("(") ? toPos : toTarget)(actor, target, task, runtimeManager);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, expected);
    task->blocking = true;
    runtimeManager.AddHeartTask(std::move(task));
}

glm::vec3 BlockFunctionHelper::ParseStagePosition(const std::string& value) {
    glm::vec3 p = Util::EngineHelper::StringToVector3(value);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        throw std::invalid_argument("A stage position must be finite: " + value);
    return p;
}

KActor* BlockFunctionHelper::FindKActor(const std::string& entityId) {
    IGameController* controller = IGameController::Current();
    KActor* actor = controller ? controller->GetAllKActors().Find(entityId) : nullptr;
    if (!actor) throw std::invalid_argument("No actor '" + entityId + "' in the current scene");
    return actor;
}

bool BlockFunctionHelper::IsSingleBlockDebugging() {
    IGameController* controller = IGameController::Current();
    return controller && controller->GetProjectStatus() == ProjectStatus::DEBUGGING &&
           controller->GetDebugMode() == DebugMode::SINGLE;
}

CancelTokenPtr BlockFunctionHelper::StartInvalidParamAnim(
    KActor* kActor, KActorStateInfoPtr stateInfo, HeartMember::RuntimeManager& runtimeManager) {
    CancelTokenPtr token = MakeCancelToken();
    auto cancelOnStop = std::make_shared<CancelOnStop>(token);
    runtimeManager.GetEventBus().stop.AddListener({cancelOnStop, &CancelOnStop::OnStop});
    engine::Ref<KActor> actor = kActor;
    PlayInvalidParamAnim(kActor, token, [actor, stateInfo, &runtimeManager, cancelOnStop] {
        if (stateInfo->taskId) runtimeManager.StopTask(*stateInfo->taskId);
        if (KActor* self = actor.get()) {
            KActorStateExtends::RemoveState(self, stateInfo);
            self->ResetAnimation(false);
        }
    });
    return token;
}

void BlockFunctionHelper::PlayInvalidParamAnim(KActor* actor, const CancelTokenPtr& cancelToken,
                                               std::function<void()> onFinish) {
    if (actor && actor->animator) actor->animator->PlayAnimation("failure");
    WaitGameTime(GetDurationOfFailureAnimation(actor), cancelToken, std::move(onFinish));
}

void BlockFunctionHelper::WaitGameTime(float seconds, const CancelTokenPtr& cancelToken,
                                       std::function<void()> onDone) {
    TimerHelper* timer = TimerHelper::GetInstance();
    // A cancelled wait is dropped; the flag also covers a cancel that comes
    // while the timer is completing the wait.
    auto pending = std::make_shared<bool>(true);
    std::string waitId = timer->WaitTime(seconds, [pending, onDone = std::move(onDone)] {
        if (*pending) onDone();
    });
    cancelToken->Register([pending, waitId] {
        *pending = false;
        TimerHelper::GetInstance()->RemoveTime(waitId);
    });
}
