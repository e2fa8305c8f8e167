#include "blocks/behaviours/rotate_domain_function.h"

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

std::optional<HeartMember::BlockAwaitable> Rotate(const ParamMap& params,
                                                  const std::string& blockId,
                                                  const std::string& entityId,
                                                  RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    // Both read before any state: a spoilt value must not break what the actor is doing.
    const glm::vec3 angle = BlockFunctionHelper::ParseStagePosition(params.At("ANGLE"));
    const float duration = BlockParams::ParseDuration(params);
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    task->lifeTime = duration;
    run->state = KActorStateExtends::AddState(run->actor.get(), KActorState::ROTATE);
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        if (KActor* self = run->actor.get()) self->KillRotateTweener();
        run->End();
    };
    task->onStart = [run, angle, duration] {
        KActor* self = run->actor.get();
        if (!self) return run->End();
        // Weakly: the run holds the turn, and the task holds the run while it lasts.
        self->LookAtAngle(angle, duration, [weak = std::weak_ptr<BlockRun>(run)] {
            if (auto run = weak.lock()) run->End();
        });
        run->turn = self->rotateTweener;
    };
    // The life time runs on the wall clock, the turn on game time: when the life time
    // runs out first (the app was paused, frames were slow), the turn jumps to its end
    // rather than turning on under whatever the actor does next.
    task->onEnd = [run] {
        run->turn.Kill(true);
        KActor* self = run->actor.get();
        if (!self) return;
        self->animator->Idle(false);
        KActorStateExtends::RemoveState(self, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

RotateDomainFuncion::RotateDomainFuncion() : GetDomainFunction(Rotate) {}
