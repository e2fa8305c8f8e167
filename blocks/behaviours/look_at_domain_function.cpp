/*
 * Turns an actor on the spot towards a point or another actor. LookAt passes the two variants to
 * StartAimedBlock; each adds the LOOK_AT state, sets the task's callbacks and returns the expected
 * time. The task's start plays the walk clip and begins a timed turn, whose callback ends the run
 * or, for an actor that has moved, begins a second turn. The shared run tells the callbacks
 * whether the failure reaction has taken over, in which case they leave the turn alone.
 */
#include "blocks/behaviours/look_at_domain_function.h"

#include <cmath>
#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "engine/core/ref.h"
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

// The point at the actor's own height above or below p.
glm::vec3 AtHeightOf(const KActor* actor, glm::vec3 p) {
    // Keeps the line of sight level: an actor at height 1 looking at (4, 3, 2) gets (4, 1, 2), so
    // it turns sideways without tilting up or down.
    return {p.x, actor->transform().position().y, p.z};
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

float LookAtDomainFunction::LookAtPos(const BlockRunPtr& run, const std::string& value,
                                      HeartTask& heartTask) {
    KActor* kActor = run->actor.get();
    const glm::vec3 lookAtPos = AtHeightOf(kActor, BlockFunctionHelper::ParseStagePosition(value));
    run->state = KActorStateExtends::AddState(kActor, KActorState::LOOK_AT);
    // Weak for the same reason as in the target variant: the run owns the state, and the state
    // owns this callback.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        if (KActor* self = run->actor.get()) self->BreakLookAtTween();
        run->StopTask();
        if (KActor* self = run->actor.get()) self->ResetAnimation(false);
    };
    heartTask.onStart = [run, lookAtPos] {
        KActor* self = run->actor.get();
        if (!self) return run->End();
        self->animator->PlayAnimation("walk");
        // The pose is reset here because the walk clip was started separately from the turn and
        // does not belong to it.
        self->LookAtPosition(lookAtPos, TURN_SECONDS, [run] {
            if (KActor* self = run->actor.get()) self->ResetAnimation(false);
            run->End();
        });
    };
    return TURN_SECONDS;
}

float LookAtDomainFunction::LookAtTarget(const BlockRunPtr& run, const std::string& value,
                                         HeartTask& heartTask) {
    KActor* kActor = run->actor.get();
    IGameController* controller = IGameController::Current();
    run->target = controller ? controller->GetAllKActors().Find(value) : nullptr;
    KActor* target = run->target.get();
    // The zero point merely fills in for a missing target. It is not used, since a null target is
    // refused below and onStart then returns before turning.
    const glm::vec3 lookAtPos =
        AtHeightOf(kActor, target ? target->transform().position() : glm::vec3(0));
    run->state = KActorStateExtends::AddState(kActor, KActorState::LOOK_AT);
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        KActor* self = run->actor.get();
        // A failing run has no turn to break: it was refused before the turn began, or onTick
        // broke the turn before calling Fail.
        if (self && !run->failing) self->BreakLookAtTween();
        run->StopTask();
        if (run->failure) run->failure->Cancel();
        if (self) self->ResetAnimation(false);
    };
    // Covers the first turn only; a corrective turn makes the block run longer than this estimate.
    float lifeTime = TURN_SECONDS;
    if (BlockFunctionHelper::HasInvalidParam(kActor, target)) {
        run->Fail();
        lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(kActor);
    }
    heartTask.onStart = [run, lookAtPos, lifeTime] {
        KActor* self = run->actor.get();
        if (run->failing || !self) return;
        self->animator->PlayAnimation("walk");
        // Past the failing test lifeTime is still TURN_SECONDS, because the reaction's length
        // replaces it only when the run fails during preparation.
        self->LookAtPosition(lookAtPos, lifeTime, [run, lookAtPos] {
            KActor* self = run->actor.get();
            KActor* target = run->target.get();
            if (!self || !target) return run->End();
            self->ResetAnimation(false);
            glm::vec3 now = AtHeightOf(self, target->transform().position());
            // Compares the target's place now with the one the turn aimed at. A shift from x = 2
            // to 2.005 is below 0.01 and ends the run; a shift to 2.5 starts another turn. Both
            // points are taken at the actor's height, so a target that only rose or sank counts as
            // unmoved while the actor's own height is the same.
            if (glm::distance(now, lookAtPos) < MOVED_DISTANCE) return run->End();
            self->LookAtKActor(target, [run] { run->End(); });
        });
    };
    heartTask.onTick = [run] {
        KActor* self = run->actor.get();
        if (run->failing || !self || !BlockFunctionHelper::HasInvalidParam(self, run->target.get()))
            return;
        // The turn is broken before the reaction starts, so that its callback does not go on to
        // end the run or reset the pose during the reaction.
        self->BreakLookAtTween();
        run->Fail();
    };
    return lifeTime;
}
