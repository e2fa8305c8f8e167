/*
 * Takes a carried actor off its carrier and flies it down to the ground under a BE_PUT_DOWN state
 * and a blocking task. The duration is parsed first, then the state and the task are set up, and
 * the task's start launches the flight. Landing and a broken state share one closing step, while
 * the task's own end also brings the actor back to idle.
 */
#include "blocks/behaviours/be_put_down_domain_function.h"

#include <memory>
#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_fly_component.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

std::optional<HeartMember::BlockAwaitable> BePutDown(const ParamMap& params,
                                                     const std::string& blockId,
                                                     const std::string& entityId,
                                                     RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    // Read before any state: a spoilt value must not break what the actor is doing.
    float duration = 0.0f;
    try {
        duration = BlockParams::ParseDuration(params);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("bePutDown {} of {}: {}; the block passes", blockId, entityId,
                             error.what());
        return std::nullopt;
    }
    KActor* self = run->actor.get();
    // Held as a Ref of its own so that the break can ask whether the component still exists before
    // it stops the flight.
    const engine::Ref<KActorFlyComponent> flight = self->GetFlyComponent();
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    // The task lives exactly as long as the flight is told to take: with a "DURATION" of 0.5 both
    // get 0.5 seconds. The landing and the task's end therefore fall close together, and both
    // paths remove the state.
    task->lifeTime = duration;
    run->state = KActorStateExtends::AddState(self, KActorState::BE_PUT_DOWN);
    // The task stops before the state goes, the other way round from End().
    const auto end = [](BlockRun& run) {
        run.StopTask();
        if (KActor* self = run.actor.get()) KActorStateExtends::RemoveState(self, run.state);
    };
    // The flight is stopped before the run is closed, so a broken put-down does not go on moving
    // the actor.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), flight, end] {
        auto run = weak.lock();
        if (!run) return;
        if (KActorFlyComponent* fly = flight.get()) fly->Stop();
        end(*run);
    };
    // The landing position is worked out when the task starts, not when it is built, and as an
    // argument it is computed before the actor leaves its carrier. It therefore belongs to the
    // place where the carrier holds the actor at that moment.
    task->onStart = [run, duration, end] {
        KActor* self = run->actor.get();
        if (!self) return;
        CarryingSteps::LeaveCarrierAndLand(self, Util::EngineHelper::GetLandPosOfKActor(self),
                                           duration, [run, end] { end(*run); });
    };
    task->onEnd = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        self->animator->Idle(false);
        KActorStateExtends::RemoveState(self, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BePutDownDomainFuncion::BePutDownDomainFuncion() : GetDomainFunction(BePutDown) {}
