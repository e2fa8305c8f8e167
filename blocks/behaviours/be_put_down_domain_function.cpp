#include "blocks/behaviours/be_put_down_domain_function.h"

#include <memory>
#include <stdexcept>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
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

// What one run shares between its callbacks. The state's break callback holds
// it weakly: the state would otherwise keep it, and it the state.
struct BePutDownRun {
    engine::Ref<KActor> actor;
    engine::Ref<KActorFlyComponent> kActorFlyComponent;
    RuntimeManager* runtimeManager = nullptr;
    std::string taskId;
    KActorStateInfoPtr state;
    float duration = 0.0f;

    void End() {
        runtimeManager->StopTask(taskId);
        if (KActor* self = actor.get()) KActorStateExtends::RemoveState(self, state);
    }
};

std::optional<HeartMember::BlockAwaitable> BePutDown(const ParamMap& params,
                                                     const std::string& blockId,
                                                     const std::string& entityId,
                                                     RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    auto run = std::make_shared<BePutDownRun>();
    // Read before any state: a spoilt value must not break what the actor is doing.
    try {
        run->duration = BlockParams::ParseDuration(params);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("bePutDown {} of {}: {}; the block passes", blockId, entityId,
                             error.what());
        return std::nullopt;
    }
    KActor* self = BlockFunctionHelper::FindKActor(entityId);
    run->actor = self;
    run->kActorFlyComponent = self->GetFlyComponent();
    run->runtimeManager = &runtimeManager;
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    run->taskId = task->id;
    task->blocking = true;
    task->lifeTime = run->duration;
    run->state = KActorStateExtends::AddState(self, KActorState::BE_PUT_DOWN);
    run->state->onBreak = [weak = std::weak_ptr<BePutDownRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        if (KActorFlyComponent* fly = run->kActorFlyComponent.get()) fly->Stop();
        run->End();
    };
    task->onStart = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        CarryingSteps::LeaveCarrierAndLand(self, Util::EngineHelper::GetLandPosOfKActor(self),
                                           run->duration, [run] { run->End(); });
    };
    task->onEnd = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        self->animator->Idle(false);
        KActorStateExtends::RemoveState(self, run->state);
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BePutDownDomainFuncion::BePutDownDomainFuncion() : GetDomainFunction(BePutDown) {}
