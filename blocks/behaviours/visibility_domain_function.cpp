/*
 * Starts the effect that shows or hides an actor, as a blocking task that lasts as long as the
 * effect. Visibility first decides whether there is anything to do, then links the effect
 * component, the SHOW or HIDE state and the task through one BlockRun. The component is removed by
 * the task's end or by a break of the state, whichever reaches it while it is still alive.
 */
#include "blocks/behaviours/visibility_domain_function.h"

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "engine/core/ref.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/actor/k_actor_visibility_component.h"

namespace {

void RemoveIfAlive(const engine::Ref<KActorVisibilityComponent>& component) {
    if (KActorVisibilityComponent* c = component.get()) c->Remove();
}

std::optional<HeartMember::BlockAwaitable> Visibility(const ParamMap& params,
                                                      const std::string& blockId,
                                                      const std::string& entityId,
                                                      HeartMember::RuntimeManager& runtimeManager) {
    const bool visible = BlockParams::ParseBool(params.At("VISIBLE"));
    BlockRunPtr run = BlockRun::Of(entityId, runtimeManager);
    KActor* actor = run->actor.get();
    const bool single = BlockFunctionHelper::IsSingleBlockDebugging();
    engine::GameObject* object = actor->gameObject();
    const bool shown = object->activeInHierarchy();
    // Active itself but not in the hierarchy: a parent is switched off, not the actor.
    const bool hiddenByCarrier = object->activeSelf() && !shown;
    // With VISIBLE true and the actor in sight, this is false in a normal run, so the block passes
    // without a task, but true in a single-block debug run.
    const bool toDo = visible ? (!shown || single) : shown;
    if (!toDo) return std::nullopt;

    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    engine::Ref<KActorVisibilityComponent> component =
        object->AddComponent<KActorVisibilityComponent>();
    component->Init(visible);
    run->state =
        KActorStateExtends::AddState(actor, visible ? KActorState::SHOW : KActorState::HIDE);
    // The run owns the state and the state owns this callback, so a strong pointer here would form
    // a cycle that keeps both alive.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), component] {
        if (auto run = weak.lock()) run->StopTask();
        RemoveIfAlive(component);
    };
    // Must precede StartAnimation: in these two cases the object may still count as visible, and
    // the show has to start from nothing.
    if (visible && (hiddenByCarrier || single)) component->DisappearImmediate();
    component->StartAnimation();
    const float seconds = component->GetDuration();

    // The strong pointer keeps the run, and with it the state to remove, alive until the task
    // ends.
    task->onEnd = [component, run] {
        RemoveIfAlive(component);
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
    };
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, seconds);
    task->lifeTime = seconds;
    task->blocking = true;
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

VisibilityDomainFunction::VisibilityDomainFunction() : GetDomainFunction(Visibility) {}
