/*
 * Holds an actor's script by queueing a blocking task that does nothing but last. The chosen
 * option's enum value is used directly as seconds, and a WAIT state marks the actor until the
 * task's onEnd removes it.
 */
#include "blocks/behaviours/wait_domain_function.h"

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "engine/core/ref.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

std::optional<HeartMember::BlockAwaitable> Wait(const ParamMap& params, const std::string& blockId,
                                                const std::string& entityId,
                                                HeartMember::RuntimeManager& runtimeManager) {
    const auto option = BlockParams::ParseTimeBlockOption(params.At("WAIT_TIME"));
    // Of, unlike OfActiveActor, does not ask whether the actor is visible; it throws
    // std::invalid_argument when the scene has no such actor.
    BlockRunPtr run = BlockRun::Of(entityId, runtimeManager);
    float seconds = static_cast<float>(option);
    // Option Three lasts 3 seconds in a normal run and 3.7 in a debug run of the single block.
    if (BlockFunctionHelper::IsSingleBlockDebugging())
        seconds += WaitDomainFunction::SINGLE_BLOCK_EXTRA_SECONDS;

    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, seconds);
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->lifeTime = seconds;
    task->blocking = true;
    // No break callback: an action that breaks the wait leaves the script waiting.
    run->state = KActorStateExtends::AddState(run->actor.get(), KActorState::WAIT);
    // The callback owns the run, since nothing else keeps it once Wait has returned; the actor is
    // looked up again because it may have gone by then.
    task->onEnd = [run] {
        run->StopTask();
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

WaitDomainFunction::WaitDomainFunction() : GetDomainFunction(Wait) {}
