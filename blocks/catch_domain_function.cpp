/*
 * Makes an actor hold up its hands for a set time, ready to catch. Catch reads the duration, adds
 * the CATCH state and queues a blocking task; a shared CatchRun lets the callbacks of both find
 * the actor, the state and the task. The task's end removes the state, while a break of the state
 * stops the task, and OnDestroy puts the pose back.
 */
#include "blocks/catch_domain_function.h"

#include <memory>
#include <stdexcept>

#include "blocks/block_function_helper.h"
#include "blocks/block_params.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/engine_helper.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/k_actor.h"
#include "stage/k_actor_animator.h"
#include "stage/k_actor_state_extends.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

// What one run's callbacks share. The task's onEnd owns it; the state's callbacks hold it weakly,
// because the run itself owns the state.
struct CatchRun {
    engine::Ref<KActor> kActor;
    RuntimeManager* runtimeManager = nullptr;
    std::string taskId;
    KActorStateInfoPtr state;
};

std::optional<HeartMember::BlockAwaitable> Catch(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    const std::string* duration = params.Find("DURATION");
    float seconds = 0.0f;
    // A bad duration is caught here instead of reaching the runtime: a missing value, "abc" or
    // "-1" logs a warning and the block passes before any state or task exists.
    try {
        if (!duration) throw std::invalid_argument("no \"DURATION\"");
        seconds = BlockParams::ParseFloat(*duration);
        if (seconds < 0.0f) throw std::invalid_argument("a catch cannot last " + *duration);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("catch {}: {}; the block passes", blockId, error.what());
        return std::nullopt;
    }
    auto run = std::make_shared<CatchRun>();
    run->kActor = BlockFunctionHelper::FindKActor(entityId);
    run->runtimeManager = &runtimeManager;
    const float expected = seconds + CatchDomainFunction::MARGIN;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, expected);
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    // The id is kept because the task itself is moved into the runtime below, and a break can then
    // stop it only by id.
    run->taskId = task->id;
    task->lifeTime = expected;
    task->blocking = true;

    KActor* catcher = run->kActor.get();
    run->state = KActorStateExtends::AddState(catcher, KActorState::CATCH);
    // Restores the pose first, then stops the task so that the script is not held for the rest of
    // the duration.
    run->state->onBreak = [weak = std::weak_ptr<CatchRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        CatchDomainFunction::OnDestroy(run->kActor.get());
        run->runtimeManager->StopTask(run->taskId);
    };
    run->state->onDestroy = [weak = std::weak_ptr<CatchRun>(run)] {
        if (auto run = weak.lock()) CatchDomainFunction::OnDestroy(run->kActor.get());
    };
    catcher->animator->RiseHand(true);
    task->onEnd = [run] {
        if (KActor* self = run->kActor.get()) KActorStateExtends::RemoveState(self, run->state);
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

CatchDomainFunction::CatchDomainFunction() : GetDomainFunction(Catch) {}

// Serves both the break and the removal of the state. The hands go down only when no actor is
// found in layer 1 for this one, but the animation is reset in either case.
void CatchDomainFunction::OnDestroy(KActor* kActor) {
    if (!kActor) return;
    if (!Util::EngineHelper::GetKActorInTargetLayer(kActor, 1) && kActor->animator)
        kActor->animator->RiseHand(false);
    kActor->ResetAnimation(false);
}
