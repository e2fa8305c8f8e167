/*
 * Walks an actor to a stage position or up to another actor as a chain of callbacks. GoTo gives
 * both variants to StartAimedBlock; each one adds the GO_TO state, fills in the task's callbacks
 * and returns a time estimate. The task's start begins the navigation, arrival begins a turn, and
 * the end of that turn ends the run. The callbacks share the BlockRun and look the actor up again
 * at each stage, because it may have left the stage in between. Breaking the GO_TO state resets
 * the navigation, stops the turn and closes the task.
 */
#include "blocks/behaviours/go_to_domain_function.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/ref.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_nav_component.h"
#include "stage/movement/k_actor_point_controller.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

// Straight-line distance over the assumed speed, plus the margin: 3.4 units give 3.4 / 1.7 + 0.8 =
// 2.8 seconds, and a walk of no length still gives 0.8. A detour on the navigation mesh is not
// counted, so this stays an estimate.
float ExpectedWalk(glm::vec3 from, glm::vec3 to) {
    return glm::distance(from, to) / GoToDomainFunction::EXPECTED_SPEED +
           GoToDomainFunction::EXPECTED_MARGIN;
}

// A carried actor is set down where its carrier would land it before walking.
void LeaveCarrier(KActor* actor) {
    // Null both for an actor without a point controller and for one that nobody carries; either
    // way the actor stays where it is.
    KActor* carrier = actor->kActorPointController
                          ? actor->kActorPointController->parentActorInfo.kActor.get()
                          : nullptr;
    if (carrier && actor->kActorRaycasterHandler)
        actor->kActorRaycasterHandler->DisconnectAndPlace(actor, carrier);
}

std::optional<HeartMember::BlockAwaitable> GoTo(const ParamMap& params, const std::string& blockId,
                                                const std::string& entityId,
                                                RuntimeManager& runtimeManager) {
    BlockFunctionHelper::StartAimedBlock(params, blockId, entityId, runtimeManager,
                                         GoToDomainFunction::GoToPos,
                                         GoToDomainFunction::GoToTarget);
    return std::nullopt;
}

}  // namespace

GoToDomainFunction::GoToDomainFunction() : GetDomainFunction(GoTo) {}

float GoToDomainFunction::GoToPos(const BlockRunPtr& run, const std::string& value,
                                  HeartTask& heartTask) {
    // Parsed first: a spoilt position must not break what the actor is doing.
    const glm::vec3 targetPos = BlockFunctionHelper::ParseStagePosition(value);
    KActor* kActor = run->actor.get();
    engine::Ref<KActorNavComponent> nav = kActor->GetKActorNavComponent();
    run->state = KActorStateExtends::AddState(kActor, KActorState::GO_TO);
    // The state's callback holds the run weakly because the run holds the state; a strong pointer
    // here would keep both alive.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), nav] {
        auto run = weak.lock();
        if (!run) return;
        if (KActor* self = run->actor.get()) {
            self->KillRotateTweener();
            self->animator->Idle(false);
        }
        if (KActorNavComponent* walk = nav.get()) walk->ResetNavigateConfig();
        run->StopTask();
    };
    // Comes before the estimate, so that the distance is measured from where the actor was set
    // down and not from its carrier's hold.
    LeaveCarrier(kActor);
    const float expected = ExpectedWalk(kActor->transform().position(), targetPos);
    heartTask.onStart = [run, nav, targetPos] {
        KActor* self = run->actor.get();
        KActorNavComponent* walk = nav.get();
        // Without an actor or a navigation component no arrival would ever be reported, so the run
        // is ended here.
        if (!self || !walk) return run->End();
        self->animator->PlayAnimation("walk");
        walk->StartNavigate(targetPos, [run] {
            KActor* self = run->actor.get();
            if (!self) return run->End();
            // The run ends from the turn's callback and not on arrival, so the block lasts until
            // the actor faces the camera.
            self->LookAtCamera(true, [run] {
                if (KActor* self = run->actor.get()) self->animator->Idle(false);
                run->End();
            });
        });
    };
    return expected;
}

float GoToDomainFunction::GoToTarget(const BlockRunPtr& run, const std::string& value,
                                     HeartTask& heartTask) {
    KActor* kActor = run->actor.get();
    engine::Ref<KActorNavComponent> nav = kActor->GetKActorNavComponent();
    IGameController* controller = IGameController::Current();
    // An empty value or a missing controller leaves the target null, which the validity check
    // below turns into the failure reaction.
    run->target = controller && !value.empty() ? controller->GetAllKActors().Find(value) : nullptr;
    run->state = KActorStateExtends::AddState(kActor, KActorState::GO_TO);
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), nav] {
        auto run = weak.lock();
        if (!run) return;
        KActor* self = run->actor.get();
        if (self) self->animator->Idle(false);
        KActorNavComponent* walk = nav.get();
        // When the run is failing there is no walk to reset: either it never started, or onTick
        // reset it just before calling Fail.
        if (walk && !run->failing) walk->ResetNavigateConfig();
        if (self) self->KillRotateTweener();
        if (run->failure) run->failure->Cancel();
        run->StopTask();
    };
    KActor* target = run->target.get();
    float expected = 0.0f;
    // Checked while the block is prepared, so a refused target gets the reaction's length as its
    // expected time instead of a walk's.
    if (BlockFunctionHelper::HasInvalidParam(kActor, target)) {
        run->Fail();
        expected = BlockFunctionHelper::GetDurationOfFailureAnimation(kActor);
    } else {
        expected = ExpectedWalk(kActor->transform().position(), target->transform().position());
    }
    heartTask.onStart = [run, nav] {
        KActor* self = run->actor.get();
        KActorNavComponent* walk = nav.get();
        if (run->failing) return;
        if (!self || !walk || !run->target) return run->End();
        // Done at the start and not during preparation as in GoToPos: a block refused at once
        // returns above and leaves the actor with its carrier.
        LeaveCarrier(self);
        self->animator->PlayAnimation("walk");
        walk->StartNavigate(run->target.get(), [run] {
            KActor* self = run->actor.get();
            KActor* target = run->target.get();
            if (!self || !target) return run->End();
            // Only the x axis decides the side. An actor arriving at x = 1 beside a target at x =
            // 3 has dx = 2 and takes yaw 160, while the target is sent -160. With equal x, dx is 0
            // and the actor takes 200.
            const float dx = target->transform().position().x - self->transform().position().x;
            const float yaw = dx > 0.0f ? LEFT_ROTATE_OFFSET : RIGHT_ROTATE_OFFSET;
            const glm::vec3 angle(0.0f, yaw, 0.0f);
            self->ResetAnimation(false);
            // Built whole rather than negated, so no "-0.0" reaches the block's text.
            const glm::vec3 back(0.0f, -yaw, 0.0f);
            SendRotateEvent(run->runtime, target->GetId(), back, ROTATE_LIFE_TIME);
            self->LookAtAngle(angle, ROTATE_LIFE_TIME, [run] { run->End(); });
        });
    };
    // Repeats the start's validity check during the walk and the final turn. The failing test
    // comes first, so the reaction is started once and not again on each tick.
    heartTask.onTick = [run, nav] {
        KActor* self = run->actor.get();
        if (run->failing || !self || !BlockFunctionHelper::HasInvalidParam(self, run->target.get()))
            return;
        // The walk's pose goes first, or it would cover the failure reaction at once.
        self->ResetAnimation(false);
        if (KActorNavComponent* walk = nav.get()) walk->ResetNavigateConfig();
        // The block ends with the reaction, as one refused at the start does: a
        // reaction left behind would reset the pose of the actor's next block.
        // A newer action breaks the state, which cancels the reaction.
        run->Fail();
    };
    return expected;
}

void GoToDomainFunction::SendRotateEvent(RuntimeManager& runtimeManager,
                                         const std::string& entityId, const glm::vec3& angle,
                                         float duration) {
    // Block parameters travel as text, so both the angle and the duration are formatted here.
    CarryingSteps::SendInternalBlock(runtimeManager, entityId, "rotate",
                                     {{"ANGLE", Util::EngineHelper::Vector3ToString(angle)},
                                      {"DURATION", fmt::format("{}", duration)}});
}
