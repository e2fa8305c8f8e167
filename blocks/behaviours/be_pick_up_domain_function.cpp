#include "blocks/behaviours/be_pick_up_domain_function.h"

#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/carrying_steps.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
#include "model/editor/param_map.h"
#include "runtime/heart_task.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/point_marker.h"

namespace {

using HeartMember::HeartTask;
using HeartMember::RuntimeManager;

// What one run shares between its callbacks. The state's break callback holds
// it weakly: the state would otherwise keep it, and it the state.
struct BePickUpRun {
    engine::Ref<KActor> actor;
    engine::Ref<KActor> picker;  // none when "TARGET" names no actor
    RuntimeManager* runtimeManager = nullptr;
    std::string taskId;
    float duration = BePickUpDomainFunction::pickUpDuration;
    KActorStateInfoPtr state;
    bool toPlayInvalidAnim = false;
    CancelTokenPtr invalidAnimTask;
    bool moved = false;  // taken off its carrier or flown towards the picker

    void StartFailure() {
        invalidAnimTask =
            BlockFunctionHelper::StartInvalidParamAnim(actor.get(), state, *runtimeManager);
        toPlayInvalidAnim = true;
    }
    // An actor this run moved that the picker did not attach would otherwise
    // stay where the move left it, in the air.
    void DropUnlessAttached() {
        KActor* self = actor.get();
        if (!moved || !self || self->GetParentInfo().kActor) return;
        KActorFlyComponent* fly = self->GetFlyComponent();
        if (fly && fly->IsFlying()) return;  // its flight's end drops it
        CarryingSteps::DropToGround(self);
    }
};

// Into the picker's carrying point, ending with that point's heading.
void FlyIntoPoint(const std::shared_ptr<BePickUpRun>& run, KActor* self, KActor* picker) {
    PointMarker* point = CarryingSteps::CarryingPointOf(picker);
    KActorFlyComponent* fly = self->GetFlyComponent();
    if (!point || !fly) return;
    run->moved = true;
    const glm::vec3 heading(0.0f, point->transform().eulerAngles().y, 0.0f);
    fly->FlyToPosition(point->transform().position(), heading, run->duration, [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        if (KActorFlyComponent* fly = self->GetFlyComponent()) fly->Stop();
        KActorStateExtends::RemoveState(self, run->state);
        run->runtimeManager->StopTask(run->taskId);
        run->DropUnlessAttached();
    });
}

std::optional<HeartMember::BlockAwaitable> BePickUp(const ParamMap& params,
                                                    const std::string& blockId,
                                                    const std::string& entityId,
                                                    RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    auto run = std::make_shared<BePickUpRun>();
    run->actor = BlockFunctionHelper::FindKActor(entityId);
    const std::string* pickerId = params.Find("TARGET");
    run->picker = pickerId ? IGameController::Current()->GetAllKActors().Find(*pickerId) : nullptr;
    KActor* self = run->actor.get();
    KActor* picker = run->picker.get();
    if (!picker)
        engine::Log::Warning("bePickUp {} of {}: no picker '{}'; the actor stays where it is",
                             blockId, entityId, pickerId ? *pickerId : "");
    else if (picker->kActorType == KActorType::HUMANOID)
        run->duration = BePickUpDomainFunction::humanoidPickUpDuration;
    run->runtimeManager = &runtimeManager;
    auto task = std::make_shared<HeartTask>(blockId, entityId);
    run->taskId = task->id;
    task->blocking = true;
    task->lifeTime = run->duration + CarryingSteps::PASSIVE_STATE_MARGIN;

    run->state = KActorStateExtends::AddState(self, KActorState::BE_PICK_UP);
    run->state->taskId = task->id;
    run->state->onBreak = [weak = std::weak_ptr<BePickUpRun>(run)] {
        auto run = weak.lock();
        if (!run) return;
        KActor* self = run->actor.get();
        KActorFlyComponent* fly = self ? self->GetFlyComponent() : nullptr;
        if (fly) fly->Stop();
        // A reaction left playing would reset the newer action's animation.
        if (run->invalidAnimTask) run->invalidAnimTask->Cancel();
        run->runtimeManager->StopTask(run->taskId);
        run->DropUnlessAttached();
    };
    if (BlockFunctionHelper::HasInvalidParam(self, picker)) run->StartFailure();

    task->onStart = [run] {
        KActor* self = run->actor.get();
        KActor* picker = run->picker.get();
        if (!self || !picker) return;
        if (self->GetParentInfo().kActor) {
            CarryingSteps::LeaveCarrierWhereItStands(self);
            run->moved = true;
        }
        // A humanoid attaches its target where it stands, at its decisive moment.
        if (picker->kActorType != KActorType::HUMANOID) FlyIntoPoint(run, self, picker);
    };
    task->onTick = [run] {
        KActor* picker = run->picker.get();
        if (run->toPlayInvalidAnim || (picker && picker->gameObject()->activeInHierarchy())) return;
        run->StartFailure();
    };
    task->onEnd = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        KActorStateExtends::RemoveState(self, run->state);
        run->DropUnlessAttached();
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

BePickUpDomainFunction::BePickUpDomainFunction() : GetDomainFunction(BePickUp) {}
