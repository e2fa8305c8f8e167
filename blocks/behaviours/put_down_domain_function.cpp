#include "blocks/behaviours/put_down_domain_function.h"

#include <fmt/format.h>

#include <memory>

#include "blocks/steps/block_function_helper.h"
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

// What one run shares between its callbacks. The state's break callback holds
// it weakly: the state would otherwise keep it, and it the state.
struct PutDownRun {
    engine::Ref<KActor> kActor;
    RuntimeManager* runtimeManager = nullptr;
    engine::Ref<KActor> childKActor;  // carried when the block started; none when nobody was
    std::string taskId;
    KActorStateInfoPtr state;
    bool toPlayInvalidAnim = false;
    CancelTokenPtr invalidAnimTask;
};

std::optional<HeartMember::BlockAwaitable> PutDown(const ParamMap&, const std::string& blockId,
                                                   const std::string& entityId,
                                                   RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    auto run = std::make_shared<PutDownRun>();
    KActor* carrier = BlockFunctionHelper::FindKActor(entityId);
    run->kActor = carrier;
    run->runtimeManager = &runtimeManager;
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    run->taskId = task->id;
    task->blocking = true;
    run->state = KActorStateExtends::AddState(carrier, KActorState::PUT_DOWN);
    run->state->taskId = task->id;
    run->childKActor = CarryingSteps::CarriedBy(carrier);

    float lifeTime = PutDownDomainFuncion::LIFE_TIME;
    if (!run->childKActor) {
        run->invalidAnimTask =
            BlockFunctionHelper::StartInvalidParamAnim(carrier, run->state, runtimeManager);
        run->toPlayInvalidAnim = true;
        lifeTime = BlockFunctionHelper::GetDurationOfFailureAnimation(carrier);
    }
    task->lifeTime = lifeTime;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);

    task->onStart = [run] {
        KActor* carrier = run->kActor.get();
        KActor* child = run->childKActor.get();
        if (run->toPlayInvalidAnim || !carrier || !child) return;
        carrier->animator->PlayAnimation("throw");
        PutDownDomainFuncion::SendBePutDownEvent(*run->runtimeManager, child->GetId(),
                                                 PutDownDomainFuncion::LIFE_TIME);
    };
    run->state->onBreak = [weak = std::weak_ptr<PutDownRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        KActor* carrier = run->kActor.get();
        if (carrier) carrier->ResetAnimation(false);
        if (run->invalidAnimTask) run->invalidAnimTask->Cancel();
        run->runtimeManager->StopTask(run->taskId);
        if (carrier) KActorStateExtends::RemoveState(carrier, run->state);
    };
    task->onEnd = [run] {
        KActor* carrier = run->kActor.get();
        if (!carrier) return;
        carrier->ResetAnimation(false);
        KActorStateExtends::RemoveState(carrier, run->state);
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

PutDownDomainFuncion::PutDownDomainFuncion() : GetDomainFunction(PutDown) {}

void PutDownDomainFuncion::SendBePutDownEvent(RuntimeManager& runtimeManager,
                                              const std::string& entityId, float duration) {
    CarryingSteps::SendInternalBlock(runtimeManager, entityId, "bePutDown",
                                     {{"DURATION", fmt::format("{}", duration)}});
}
