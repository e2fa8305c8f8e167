/*
 * Provides the steps by which one actor is put into or taken out of another's carrying point, and
 * the message that gives the other actor its part. The attaching and leaving steps check their
 * actors first and do nothing when a needed piece is absent, so callers may pass null actors.
 */
#include "blocks/carrying_steps.h"

#include "editor/model/block_data.h"
#include "engine/core/guid.h"
#include "runtime/runtime_manager.h"
#include "stage/k_actor.h"
#include "stage/k_actor_fly_component.h"
#include "stage/k_actor_point_controller.h"
#include "stage/k_actor_raycaster_handler.h"

namespace CarryingSteps {

PointMarker* CarryingPointOf(KActor* actor) {
    if (!actor || !actor->kActorPointController) return nullptr;
    return actor->kActorPointController->parentActorInfo.point.get();
}

void LeaveCarrierWhereItStands(KActor* actor) {
    KActorRaycasterHandler* handler = actor ? actor->GetRaycasterHandler() : nullptr;
    if (!handler) return;
    // Out of the point keeping its world placement (the actor pool need not sit at the origin).
    handler->PutOutFromParentPoint(false);
    handler->DisconnectParentPoint();
}

bool AttachToCarryingPoint(KActor* carried, KActor* carrier) {
    PointMarker* point = CarryingPointOf(carrier);
    // Tested before the flight is touched, so a refused attach leaves carried flying as it was.
    if (!carried || !point) return false;
    // Both tweens must end before the new parent is set, or they would go on moving and turning
    // the actor inside the point.
    if (KActorFlyComponent* fly = carried->GetFlyComponent()) {
        fly->KillFlyTweener();
        fly->KillRotateTweener();
    }
    carried->SetParent(point->transform(), false);
    return true;
}

void SendInternalBlock(HeartMember::RuntimeManager& runtimeManager, const std::string& entityId,
                       const std::string& type, ParamMap params) {
    BlockData block;
    // A new id for each send keeps two blocks of the same type apart wherever the runtime goes by
    // block id.
    block.id = engine::NewGuid();
    block.kind = BlockKind::COMMON;
    block.type = type;
    block.blockParams = std::move(params);
    block.childBlocks = HeartStruct::BlockList{};
    runtimeManager.AddDynamicBlocks(entityId, {std::move(block)});
}

}  // namespace CarryingSteps
