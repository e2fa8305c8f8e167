/*
 * Builds the task by which a carrier sets down the actor it holds. Who is carried is looked up
 * once, when the block runs, and that answer picks between the put-down and the failure reaction.
 * The start handler plays the carrier's animation and queues a separate block for the carried
 * actor, so the two sides run as tasks of their own. Whether the task ends or its state is broken,
 * the carrier's animation is reset and the state removed.
 */
#include "blocks/behaviours/put_down_domain_function.h"

#include <fmt/format.h>

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

std::optional<HeartMember::BlockAwaitable> PutDown(const ParamMap&, const std::string& blockId,
                                                   const std::string& entityId,
                                                   RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    KActor* carrier = run->actor.get();
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    run->state = KActorStateExtends::AddState(carrier, KActorState::PUT_DOWN);
    // Carried when the block started; none when nobody was.
    const engine::Ref<KActor> carried = CarryingSteps::CarriedBy(carrier);

    float lifeTime = PutDownDomainFuncion::LIFE_TIME;
    // With somebody carried the task lasts 0.5 s; with nobody it lasts as long as the failure
    // animation, so the script is held while that plays.
    if (!carried) {
        run->Fail();
        lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(carrier);
    }
    task->lifeTime = lifeTime;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);

    task->onStart = [run, carried] {
        KActor* carrier = run->actor.get();
        KActor* child = carried.get();
        // The failure reaction may already be under way, or either actor may have gone since the
        // lookup; then nothing is played or sent.
        if (run->failing || !carrier || !child) return;
        carrier->animator->PlayAnimation("throw");
        PutDownDomainFuncion::SendBePutDownEvent(run->runtime, child->GetId(),
                                                 PutDownDomainFuncion::LIFE_TIME);
    };
    // The run is held weakly because it holds the state, and the state holds this handler: a
    // strong pointer would close a cycle.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        KActor* carrier = run->actor.get();
        if (carrier) carrier->ResetAnimation(false);
        if (run->failure) run->failure->Cancel();
        run->StopTask();
        if (carrier) KActorStateExtends::RemoveState(carrier, run->state);
    };
    task->onEnd = [run] {
        KActor* carrier = run->actor.get();
        if (!carrier) return;
        carrier->ResetAnimation(false);
        KActorStateExtends::RemoveState(carrier, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

PutDownDomainFuncion::PutDownDomainFuncion() : GetDomainFunction(PutDown) {}

void PutDownDomainFuncion::SendBePutDownEvent(RuntimeManager& runtimeManager,
                                              const std::string& entityId, float duration) {
    // Block parameters travel as text, so a duration of 0.5 is sent as "0.5".
    CarryingSteps::SendInternalBlock(runtimeManager, entityId, "bePutDown",
                                     {{"DURATION", fmt::format("{}", duration)}});
}
