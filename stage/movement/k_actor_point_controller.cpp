/*
 * Keeps the links between a carrier and what it carries, each in a settled and a temp copy.
 * InitPointInfo, run on waking, fills both copies from the first configured entry, so they start
 * with the same point. GetParentPointType reads only the settled link, whereas IsBeingGrabbing
 * looks at both.
 */
#include "stage/movement/k_actor_point_controller.h"

#include "stage/actor/k_actor.h"

void KActorPointController::InitPointInfo() {
    if (!parentPointConfigs.empty()) {
        parentActorInfo = parentPointConfigs.front();
        tempParentActorInfo = parentPointConfigs.front();
        if (PointMarker* point = parentActorInfo.point.get()) point->InitHighlightPrefab();
    }
    if (!childPointConfigs.empty()) {
        childActorInfo = childPointConfigs.front();
        tempChildActorInfo = childPointConfigs.front();
    }
}

// The points stay, as they belong to the actor itself and GetParentPointType still needs one.
void KActorPointController::ClearAllActorInfo() {
    parentActorInfo.kActor = nullptr;
    tempParentActorInfo.kActor = nullptr;
    childActorInfo.kActor = nullptr;
    tempChildActorInfo.kActor = nullptr;
}

std::optional<PointType> KActorPointController::GetParentPointType() const {
    PointMarker* point = parentActorInfo.point.get();
    return point ? std::optional(point->pointType) : std::nullopt;
}

bool KActorPointController::IsBeingGrabbing() const {
    // Asks for the carrier's own point, since that is where this actor hangs.
    auto grabs = [](const engine::Ref<KActor>& carrier) {
        KActor* actor = carrier.get();
        return actor && actor->kActorPointController &&
               actor->kActorPointController->GetParentPointType() == PointType::grab;
    };
    return grabs(parentActorInfo.kActor) || grabs(tempParentActorInfo.kActor);
}

void KActorPointController::SetCurrentParentPoint(engine::Transform* point) {
    currentParentPoint = point ? point->gameObject() : nullptr;
}

engine::Transform* KActorPointController::GetCurrentParentPoint() const {
    engine::GameObject* point = currentParentPoint.get();
    return point ? &point->transform() : nullptr;
}
