#include "blocks/behaviours/look_at_domain_function.h"

#include <cmath>
#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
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

// What one run of the block shares between its callbacks. The state's break
// callback holds it weakly: the state would otherwise keep it, and it the state.
struct LookAtRun {
    engine::Ref<KActor> actor;
    engine::Ref<KActor> target;
    RuntimeManager* runtimeManager = nullptr;
    std::string taskId;
    glm::vec3 lookAtPos{0.0f};
    float lifeTime = LookAtDomainFunction::TURN_SECONDS;
    KActorStateInfoPtr state;
    bool toPlayInvalidAnim = false;
    CancelTokenPtr invalidAnimTask;

    // The turn has completed: the block ends.
    void End() {
        if (KActor* self = actor.get()) KActorStateExtends::RemoveState(self, state);
        runtimeManager->StopTask(taskId);
    }
    void StartFailure() {
        invalidAnimTask =
            BlockFunctionHelper::StartInvalidParamAnim(actor.get(), state, *runtimeManager);
        toPlayInvalidAnim = true;
    }
};

// The point at the actor's own height above or below p.
glm::vec3 AtHeightOf(const KActor* actor, glm::vec3 p) {
    return {p.x, actor->transform().position().y, p.z};
}

std::shared_ptr<LookAtRun> NewRun(KActor* kActor, const std::shared_ptr<HeartTask>& heartTask,
                                  RuntimeManager& runtimeManager) {
    auto run = std::make_shared<LookAtRun>();
    run->actor = kActor;
    run->runtimeManager = &runtimeManager;
    run->taskId = heartTask->id;
    return run;
}

std::optional<HeartMember::BlockAwaitable> LookAt(const ParamMap& params,
                                                  const std::string& blockId,
                                                  const std::string& entityId,
                                                  RuntimeManager& runtimeManager) {
    BlockFunctionHelper::StartAimedBlock(params, blockId, entityId, runtimeManager,
                                         LookAtDomainFunction::LookAtPos,
                                         LookAtDomainFunction::LookAtTarget);
    return std::nullopt;
}

}  // namespace

LookAtDomainFunction::LookAtDomainFunction() : GetDomainFunction(LookAt) {}

float LookAtDomainFunction::LookAtPos(KActor* kActor, const std::string& value,
                                      const std::shared_ptr<HeartTask>& heartTask,
                                      RuntimeManager& runtimeManager) {
    auto run = NewRun(kActor, heartTask, runtimeManager);
    run->lookAtPos = AtHeightOf(kActor, BlockFunctionHelper::ParseStagePosition(value));
    run->state = KActorStateExtends::AddState(kActor, KActorState::LOOK_AT);
    run->state->onBreak = [weak = std::weak_ptr<LookAtRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        if (KActor* self = run->actor.get()) self->BreakLookAtTween();
        run->runtimeManager->StopTask(run->taskId);
        if (KActor* self = run->actor.get()) self->ResetAnimation(false);
    };
    heartTask->onStart = [run] {
        KActor* self = run->actor.get();
        if (!self) return run->End();
        self->animator->PlayAnimation("walk");
        self->LookAtPosition(run->lookAtPos, run->lifeTime, [run] {
            if (KActor* self = run->actor.get()) self->ResetAnimation(false);
            run->End();
        });
    };
    return run->lifeTime;
}

float LookAtDomainFunction::LookAtTarget(KActor* kActor, const std::string& value,
                                         const std::shared_ptr<HeartTask>& heartTask,
                                         RuntimeManager& runtimeManager) {
    auto run = NewRun(kActor, heartTask, runtimeManager);
    IGameController* controller = IGameController::Current();
    run->target = controller ? controller->GetAllKActors().Find(value) : nullptr;
    KActor* target = run->target.get();
    run->lookAtPos = AtHeightOf(kActor, target ? target->transform().position() : glm::vec3(0));
    run->state = KActorStateExtends::AddState(kActor, KActorState::LOOK_AT);
    run->state->taskId = heartTask->id;
    run->state->onBreak = [weak = std::weak_ptr<LookAtRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        KActor* self = run->actor.get();
        if (self && !run->toPlayInvalidAnim) self->BreakLookAtTween();
        run->runtimeManager->StopTask(run->taskId);
        if (run->invalidAnimTask) run->invalidAnimTask->Cancel();
        if (self) self->ResetAnimation(false);
    };
    if (BlockFunctionHelper::HasInvalidParam(kActor, target)) {
        run->StartFailure();
        run->lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(kActor);
    }
    heartTask->onStart = [run] {
        KActor* self = run->actor.get();
        if (run->toPlayInvalidAnim || !self) return;
        self->animator->PlayAnimation("walk");
        self->LookAtPosition(run->lookAtPos, run->lifeTime, [run] {
            KActor* self = run->actor.get();
            KActor* target = run->target.get();
            if (!self || !target) return run->End();
            self->ResetAnimation(false);
            glm::vec3 now = AtHeightOf(self, target->transform().position());
            if (glm::distance(now, run->lookAtPos) < MOVED_DISTANCE) return run->End();
            self->LookAtKActor(target, [run] { run->End(); });
        });
    };
    heartTask->onTick = [run] {
        KActor* self = run->actor.get();
        if (run->toPlayInvalidAnim || !self ||
            !BlockFunctionHelper::HasInvalidParam(self, run->target.get()))
            return;
        self->BreakLookAtTween();
        run->StartFailure();
    };
    return run->lifeTime;
}
