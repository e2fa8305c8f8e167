#include "blocks/behaviours/throw_domain_function.h"

#include <glm/vec3.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/animation/tween.h"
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
using Self = ThrowDomainFunction;

// Where the throw goes: a stage position, or the target actor's place when the block starts.
struct Aim {
    std::string value;  // "TARGET" as given
    glm::vec3 position{0.0f};
    bool atCarryingPoint = false;  // the target actor has a carrying point
};

// The target's place; none when the target is an actor the thrower may not throw at.
std::optional<Aim> AimAt(KActor* thrower, const std::string& value) {
    Aim aim{value};
    if (value.starts_with("(")) {
        aim.position = BlockFunctionHelper::ParseStagePosition(value);
        return aim;
    }
    IGameController* controller = IGameController::Current();
    KActor* target = controller ? controller->GetAllKActors().Find(value) : nullptr;
    if (BlockFunctionHelper::HasInvalidParam(thrower, target)) return std::nullopt;
    aim.position = target->transform().position();
    aim.atCarryingPoint = CarryingSteps::CarryingPointOf(target) != nullptr;
    return aim;
}

float LifeTime(KActor* thrower, bool valid) {
    if (valid) {
        const engine::Animator* body =
            thrower->animator ? thrower->animator->GetMainAnimator() : nullptr;
        return Util::EngineHelper::GetAnimationClipsLength(body, "throw") + Self::ROTATE_SECONDS;
    }
    if (thrower->kActorType != KActorType::HUMANOID) return Self::FAILURE_WAIT_SECONDS;
    return BlockFunctionHelper::GetDurationOfFailureAnimation(thrower);
}

void HandleInvalidParam(const BlockRunPtr& run) {
    KActor* thrower = run->actor.get();
    if (!thrower) return;
    if (thrower->kActorType == KActorType::HUMANOID) return run->Fail();
    run->wait = MakeCancelToken();
    BlockFunctionHelper::WaitGameTime(Self::FAILURE_WAIT_SECONDS, run->wait,
                                      [weak = std::weak_ptr<BlockRun>(run)] {
                                          auto run = weak.lock();
                                          if (!run) return;
                                          run->wait = nullptr;
                                          // The normal end: the state goes too, so that nothing is
                                          // left to break later.
                                          run->StopTask();
                                          if (KActor* self = run->actor.get())
                                              KActorStateExtends::RemoveState(self, run->state);
                                      });
}

void HandleThrow(const BlockRunPtr& run, const Aim& aim) {
    KActor* thrower = run->actor.get();
    if (!thrower) return;
    thrower->animator->PlayAnimation("walk");
    // At the thrower's own height: a thrower carried above the ground, or a
    // target that is, would otherwise tilt toward it.
    glm::vec3 at = aim.position;
    at.y = thrower->transform().position().y;
    // The thrower's own look-at tween, so that resetting the scene kills it too.
    // Held weakly: the run holds the turn.
    thrower->LookAtPosition(
        at, Self::ROTATE_SECONDS, [weak = std::weak_ptr<BlockRun>(run), value = aim.value] {
            auto run = weak.lock();
            KActor* thrower = run ? run->actor.get() : nullptr;
            if (!thrower) return;
            run->turn = engine::Tween();
            KActor* child = CarryingSteps::CarriedBy(thrower);
            if (!child) return HandleInvalidParam(run);
            thrower->animator->PlayAnimation("throw");
            CarryingSteps::SendInternalBlock(run->runtime, child->GetId(), "beThrow",
                                             {{"TARGET", value}, {"THROWER_ID", thrower->GetId()}});
        });
    run->turn = thrower->lookAtTweener;
    // The target looks at the thrower.
    if (aim.atCarryingPoint)
        CarryingSteps::SendInternalBlock(
            run->runtime, aim.value, "lookAt",
            {{"TARGET", Util::EngineHelper::Vector3ToString(thrower->transform().position())}});
}

// The state has gone: what of the throw is under way on the thrower stops.
void Tidy(BlockRun& run) {
    if (CancelTokenPtr token = std::exchange(run.failure, nullptr)) token->Cancel();
    if (CancelTokenPtr token = std::exchange(run.wait, nullptr)) token->Cancel();
    run.turn.Kill();
    if (KActor* thrower = run.actor.get()) thrower->ResetAnimation(false);
}

std::optional<HeartMember::BlockAwaitable> Throw(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    const std::string* value = params.Find("TARGET");
    // Read before the state: a spoilt position must not break what the thrower is doing.
    try {
        if (!value) throw std::invalid_argument("no \"TARGET\"");
        if (value->starts_with("(")) BlockFunctionHelper::ParseStagePosition(*value);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("throw {}: {}; the block passes", blockId, error.what());
        return std::nullopt;
    }

    KActor* thrower = run->actor.get();
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    run->state = KActorStateExtends::AddState(thrower, KActorState::THROW);
    run->state->onDestroy = [weak = std::weak_ptr<BlockRun>(run)] {
        if (auto run = weak.lock()) Tidy(*run);
    };
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        run->StopTask();
        Tidy(*run);
    };
    const bool carries = CarryingSteps::CarriedBy(thrower) != nullptr;
    std::optional<Aim> aim = AimAt(thrower, *value);
    const float lifeTime = LifeTime(thrower, carries && aim);

    task->onStart = [run, aim = carries ? aim : std::nullopt] {
        if (aim)
            HandleThrow(run, *aim);
        else
            HandleInvalidParam(run);
    };
    task->onEnd = [run] {
        // The life time runs on the wall clock and the turn on game time: after
        // a slow frame the task may end first, and the turn's end still throws.
        if (run->turn.IsActive()) run->turn.Kill(true);
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
    };
    task->lifeTime = lifeTime;
    task->blocking = true;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

ThrowDomainFunction::ThrowDomainFunction() : GetDomainFunction(Throw) {}
