/*
 * Moves an actor off its carrier or into a new one. JumpDownBeside handles leaving, by flight or
 * by direct placement, while AttachOrDrop settles the end of a lift or catch and falls back on
 * DropToGround.
 */
#include "blocks/carry_steps.h"

#include "framework/engine_helper.h"
#include "stage/k_actor.h"
#include "stage/k_actor_fly_component.h"
#include "stage/k_actor_point_controller.h"
#include "stage/k_actor_raycaster_handler.h"
#include "stage/k_actor_state_extends.h"

PointMarker* CarrySteps::CarryingPoint(KActor* actor) {
    // Null for a null actor, for one without a point controller and for one without a parent
    // point.
    KActorPointController* links = actor ? actor->kActorPointController.get() : nullptr;
    return links && links->IsHaveParentPoint() ? links->parentActorInfo.point.get() : nullptr;
}

void CarrySteps::JumpDownBeside(KActor* actor, KActor* carrier, float duration,
                                std::function<void()> onLanded) {
    const glm::vec3 land = Util::EngineHelper::GetLandPosOfKActor(carrier);
    if (KActorRaycasterHandler* handler = actor->GetRaycasterHandler()) {
        handler->PutOutFromParentPoint(false);
        handler->DisconnectParentPoint();
    }
    KActorFlyComponent* flight = actor->GetFlyComponent();
    // Without a fly component the actor is placed at once, and onLanded runs before this method
    // returns rather than later.
    if (!flight) {
        actor->transform().SetPosition(land);
        if (onLanded) onLanded();
        return;
    }
    flight->FlyToPosition(land, Util::EngineHelper::DEFAULT_ANGLE, duration, std::move(onLanded));
}

bool CarrySteps::AttachOrDrop(KActor* actor, KActor* carrier, KActorState passiveState) {
    PointMarker* point = Util::detail::Present(carrier) ? CarryingPoint(carrier) : nullptr;
    // Both conditions are tested at the moment of attaching, so a carrier that has lost
    // passiveState in the meantime gets nothing.
    if (point && KActorStateExtends::HasState(carrier, passiveState, false)) {
        actor->SetParent(point->transform(), false);
        return true;
    }
    DropToGround(actor);
    return false;
}

void CarrySteps::DropToGround(KActor* actor) {
    // Only the height changes: (2, 3.5, -1) becomes (2, 0, -1).
    const glm::vec3 p = actor->transform().position();
    actor->transform().SetPosition({p.x, 0.0f, p.z});
}
