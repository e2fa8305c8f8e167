#include "blocks/behaviours/be_jump_onto_domain_function.h"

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

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

std::optional<HeartMember::BlockAwaitable> BeJumpOnto(const ParamMap& params,
                                                      const std::string& blockId,
                                                      const std::string& entityId,
                                                      RuntimeManager& runtimeManager) {
    // An absent or hidden target takes no state; the jumper then falls to the ground.
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    // Read before any state: a spoilt value must not break what the actor is doing.
    float duration = 0.0f;
    try {
        duration = BlockParams::ParseDuration(params);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("beJumpOnto {} of {}: {}; the block passes", blockId, entityId,
                             error.what());
        return std::nullopt;
    }
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    task->lifeTime = duration + CarryingSteps::PASSIVE_STATE_MARGIN;
    run->state = KActorStateExtends::AddState(run->actor.get(), KActorState::BE_JUMP_ONTO);
    // The actor itself, not only the run: hands raised by a run that a stop
    // dropped still go down when the state breaks.
    run->state->onBreak = [actor = run->actor, weak = std::weak_ptr<BlockRun>(run)] {
        // Only empty hands go down: an actor that carries someone now keeps its pose.
        KActor* self = actor.get();
        if (self && !CarryingSteps::CarriedBy(self)) CarryingSteps::LowerEmptyHands(self);
        if (auto run = weak.lock()) run->StopTask();
    };
    task->onStart = [run] {
        KActor* self = run->actor.get();
        if (self && self->kActorType == KActorType::HUMANOID && self->animator)
            self->animator->RiseHand(true);
    };
    task->onEnd = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        CarryingSteps::LowerEmptyHands(self);
        KActorStateExtends::RemoveState(self, run->state);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BeJumpOntoDomainFunction::BeJumpOntoDomainFunction() : GetDomainFunction(BeJumpOnto) {}
