/*
 * Gives the behaviours their common steps: finding actors, judging targets, starting aimed blocks
 * and running timed reactions. The lookups go through the current game controller and treat a
 * missing controller like a missing actor. StartAimedBlock builds a task around a preparer
 * supplied by the behaviour, and PlayInvalidParamAnim is built on WaitGameTime, whose cancel token
 * decides whether the callback still runs.
 */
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

bool BlockFunctionHelper::IsActorActive(const std::string& actorId) {
    return FindActiveKActor(actorId) != nullptr;
}

KActor* BlockFunctionHelper::FindActiveKActor(const std::string& actorId) {
    IGameController* controller = IGameController::Current();
    KActor* actor = controller ? controller->GetAllKActors().Find(actorId) : nullptr;
    // Tests the whole hierarchy, so an actor inside a hidden carrier counts as inactive too.
    return actor && actor->gameObject()->activeInHierarchy() ? actor : nullptr;
}

bool BlockFunctionHelper::HasInvalidParam(KActor* kActor, KActor* target) {
    if (!kActor || !target) return true;
    if (!target->gameObject()->activeInHierarchy()) return true;
    using Util::EngineHelper;
    // Checked in both directions, since an actor cannot act on something it carries or is carried
    // by.
    return EngineHelper::IsChildGeneration(target, kActor) ||
           EngineHelper::IsChildGeneration(kActor, target);
}

// Also 0 for a null actor or one without an animator, so a wait of this length is still valid.
float BlockFunctionHelper::GetDurationOfFailureAnimation(KActor* actor) {
    if (!actor || actor->kActorType != KActorType::HUMANOID || !actor->animator) return 0.0f;
    return Util::EngineHelper::GetAnimationClipsLength(actor->animator->GetMainAnimator(),
                                                       "failure");
}

void BlockFunctionHelper::StartAimedBlock(const ParamMap& params, const std::string& blockId,
                                          const std::string& entityId,
                                          HeartMember::RuntimeManager& runtimeManager,
                                          PrepareAimedTask toPos, PrepareAimedTask toTarget) {
    // An absent or hidden actor ends the block here, before a task is made or TARGET is read.
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return;
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    const std::string& target = params.At("TARGET");
    // The first character decides: "(1, 0, 2)" goes to toPos, and any other text is taken as an
    // actor id by toTarget. The preparer sees the task before it is queued, so if it throws,
    // nothing has been added to the runtime. It must also set the task's lifeTime, because only
    // the expected time is recorded here.
    const float expected = (target.starts_with("(") ? toPos : toTarget)(run, target, *task);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, expected);
    task->blocking = true;
    run->AddTask(std::move(task));
}

glm::vec3 BlockFunctionHelper::ParseStagePosition(const std::string& value) {
    glm::vec3 p = Util::EngineHelper::StringToVector3(value);
    // One NaN or infinite coordinate would spread into each position and distance computed from
    // it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        throw std::invalid_argument("A stage position must be finite: " + value);
    return p;
}

// Unlike FindActiveKActor, this accepts a hidden actor and throws instead of returning null.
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

void BlockFunctionHelper::PlayInvalidParamAnim(KActor* actor, const CancelTokenPtr& cancelToken,
                                               std::function<void()> onFinish) {
    if (actor && actor->animator) actor->animator->PlayAnimation("failure");
    // The wait is measured from the clip and not tied to its playback, so onFinish also comes for
    // an actor with nothing to play, after a wait of 0 seconds.
    WaitGameTime(GetDurationOfFailureAnimation(actor), cancelToken, std::move(onFinish));
}

// The token must not be null. Cancelling drops onDone for good, so any clean-up that has to happen
// regardless cannot live there.
void BlockFunctionHelper::WaitGameTime(float seconds, const CancelTokenPtr& cancelToken,
                                       std::function<void()> onDone) {
    TimerHelper* timer = TimerHelper::GetInstance();
    // A cancelled wait is dropped; the flag also covers a cancel that comes
    // while the timer is completing the wait.
    auto pending = std::make_shared<bool>(true);
    std::string waitId = timer->WaitTime(seconds, [pending, onDone = std::move(onDone)] {
        if (*pending) onDone();
    });
    // Registered after the wait starts, because the id needed to remove it is known only then.
    cancelToken->Register([pending, waitId] {
        *pending = false;
        TimerHelper::GetInstance()->RemoveTime(waitId);
    });
}
