/*
 * Moves an actor between being carried, flying and standing on the ground. The larger steps are
 * built from the smaller ones: AttachOrDrop tries AttachToCarryingPoint and falls back to
 * DropToGround, while JumpDownBeside picks the landing spot for LeaveCarrierAndLand. Nothing is
 * remembered between calls; the steps work on the actors they are given.
 */
#include "blocks/steps/carrying_steps.h"

#include "engine/core/guid.h"
#include "model/editor/block_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"

namespace CarryingSteps {

PointMarker* CarryingPointOf(KActor* actor) {
    if (!actor || !actor->kActorPointController) return nullptr;
    // The pointer is borrowed and may be null even when the controller exists, so
    // AttachToCarryingPoint tests it before use.
    return actor->kActorPointController->parentActorInfo.point.get();
}

void LeaveCarrierWhereItStands(KActor* actor) {
    KActorRaycasterHandler* handler = actor ? actor->GetRaycasterHandler() : nullptr;
    if (!handler) return;
    // Out of the point keeping its world placement (the actor pool need not sit at the origin).
    handler->PutOutFromParentPoint(false);
    handler->DisconnectParentPoint();
}

void CutFlight(KActor* actor) {
    if (KActorFlyComponent* fly = actor ? actor->GetFlyComponent() : nullptr) {
        // The movement and the rotation are separate tweens; killing only one would leave the
        // other turning or moving the actor.
        fly->KillFlyTweener();
        fly->KillRotateTweener();
    }
}

bool AttachToCarryingPoint(KActor* carried, KActor* carrier) {
    PointMarker* point = CarryingPointOf(carrier);
    if (!carried || !point) return false;
    // Cut only after the checks, so a refusal leaves the flight running, and before the
    // attachment, so that no tween moves the actor once it is in the point.
    CutFlight(carried);
    carried->SetParent(point->transform(), false);
    return true;
}

void LeaveCarrierAndLand(KActor* actor, const glm::vec3& land, float duration,
                         std::function<void()> onLanded) {
    // Detached first, so that the carrier's movements no longer drag the actor along during its
    // flight. The actor must not be null here.
    LeaveCarrierWhereItStands(actor);
    KActorFlyComponent* flight = actor->GetFlyComponent();
    if (!flight) {
        actor->transform().SetPosition(land);
        // Without a flight the callback runs inside this call, so the caller must be ready for it
        // before the function returns.
        if (onLanded) onLanded();
        return;
    }
    flight->FlyToPosition(land, Util::EngineHelper::DEFAULT_ANGLE, duration, std::move(onLanded));
}

void JumpDownBeside(KActor* actor, KActor* carrier, float duration,
                    std::function<void()> onLanded) {
    // The landing spot is worked out before the actor leaves the carrier, since arguments are
    // evaluated before the call.
    LeaveCarrierAndLand(actor, Util::EngineHelper::GetLandPosOfKActor(carrier), duration,
                        std::move(onLanded));
}

bool AttachOrDrop(KActor* actor, KActor* carrier, KActorState passiveState) {
    const bool consents = Util::detail::Present(carrier) &&
                          KActorStateExtends::HasState(carrier, passiveState, false);
    // Consent alone is not enough: a carrier without a carrying point makes the attachment fail,
    // and the actor drops as well.
    if (consents && AttachToCarryingPoint(actor, carrier)) return true;
    DropToGround(actor);
    return false;
}

void DropToGround(KActor* actor) {
    const glm::vec3 p = actor->transform().position();
    // Only the height changes: (2, 3, 5) becomes (2, 0, 5).
    actor->transform().SetPosition({p.x, 0.0f, p.z});
}

KActor* CarriedBy(KActor* actor) { return Util::EngineHelper::GetKActorInTargetLayer(actor, 1); }

void LowerEmptyHands(KActor* actor) {
    if (!actor) return;
    if (!CarriedBy(actor) && actor->animator) actor->animator->RiseHand(false);
    actor->ResetAnimation(false);
}

void SendInternalBlock(HeartMember::RuntimeManager& runtimeManager, const std::string& entityId,
                       const std::string& type, ParamMap params) {
    BlockData block;
    // A new id for each call keeps two sends of the same type apart.
    block.id = engine::NewGuid();
    block.kind = BlockKind::COMMON;
    block.type = type;
    block.blockParams = std::move(params);
    block.childBlocks = HeartStruct::BlockList{};
    runtimeManager.AddDynamicBlocks(entityId, {std::move(block)});
}

}  // namespace CarryingSteps
