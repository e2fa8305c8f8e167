/*
 * Fills an actor's real and provisional links from the first configured parent and child points,
 * leaving a side without configs unchanged.
 */
#include "stage/k_actor_point_controller.h"

#include "stage/k_actor.h"

void KActorPointController::InitPointInfo() {
    if (!parentPointConfigs.empty()) {
        parentActorInfo = parentPointConfigs.front();
        tempParentActorInfo = parentPointConfigs.front();
    }
    if (!childPointConfigs.empty()) {
        childActorInfo = childPointConfigs.front();
        tempChildActorInfo = childPointConfigs.front();
    }
}

// Only the actors are cleared; the points stay, and SetPutInAnimation still needs them.
void KActorPointController::ClearAllActorInfo() {
    parentActorInfo.kActor = nullptr;
    tempParentActorInfo.kActor = nullptr;
    childActorInfo.kActor = nullptr;
    tempChildActorInfo.kActor = nullptr;
}
