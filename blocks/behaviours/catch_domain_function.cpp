/*
 * Makes a target ready to catch: it raises its hands and holds CATCH for the given time through a
 * blocking task. The duration is parsed before anything changes, so a spoilt value leaves the
 * actor as it was. The task's end only removes the state; lowering the hands is left to the
 * state's own callbacks.
 */
#include "blocks/behaviours/catch_domain_function.h"

#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

std::optional<HeartMember::BlockAwaitable> Catch(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    float seconds = 0.0f;
    try {
        seconds = BlockParams::ParseDuration(params);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("catch {}: {}; the block passes", blockId, error.what());
        return std::nullopt;
    }
    // With a "DURATION" of "0.5", as a thrown actor sends it, the state lasts 0.5 seconds plus the
    // margin. Without the margin CATCH could end in the very moment the actor arrives, and it
    // would be dropped.
    const float expected = seconds + CarryingSteps::PASSIVE_STATE_MARGIN;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, expected);
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->lifeTime = expected;
    task->blocking = true;

    // The state's callbacks hold the catcher itself, and the run only weakly: a
    // stopped run drops its task, and the scene's reset must still lower the hands.
    const engine::Ref<KActor> catcher = run->actor;
    run->state = KActorStateExtends::AddState(catcher.get(), KActorState::CATCH);
    run->state->onBreak = [catcher, weak = std::weak_ptr<BlockRun>(run)] {
        CatchDomainFunction::OnDestroy(catcher.get());
        if (auto run = weak.lock()) run->StopTask();
    };
    run->state->onDestroy = [catcher] { CatchDomainFunction::OnDestroy(catcher.get()); };
    // The hands go up at once, while the block is being set up, and do not wait for the task to
    // start.
    catcher->animator->RiseHand(true);
    task->onEnd = [run] {
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

CatchDomainFunction::CatchDomainFunction() : GetDomainFunction(Catch) {}

// Static and given only the actor, so the state's callbacks can call it after the run has gone.
void CatchDomainFunction::OnDestroy(KActor* kActor) { CarryingSteps::LowerEmptyHands(kActor); }
