/*
 * Reads and sets up the carrying links in an actor's kActorPointController. Its parentActorInfo
 * serves two sides: point is where this actor holds another, while kActor is the one carrying this
 * actor.
 */
#include "tests/blocks/actor_views.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_point_controller.h"

namespace blocks_test {

void Carry(KActor* carrier, KActor* carried) {
    carried->SetParent(carrier->kActorPointController->parentActorInfo.point->transform(), false);
}

void RemoveCarryingPoint(KActor* actor) {
    KActorPointController* links = actor->kActorPointController.get();
    links->parentPointConfigs.clear();
    links->parentActorInfo.point = nullptr;
    links->tempParentActorInfo.point = nullptr;
}

KActor* CarrierOf(KActor* actor) {
    return actor->kActorPointController->parentActorInfo.kActor.get();
}

KActor* CarriedBy(KActor* actor) {
    return actor->kActorPointController->childActorInfo.kActor.get();
}

// Needs a carrying point, so it must not follow RemoveCarryingPoint.
glm::vec3 PointOf(KActor* actor) {
    return actor->kActorPointController->parentActorInfo.point->transform().position();
}

bool Holds(KActor* actor, KActorState state) {
    return KActorStateExtends::HasState(actor, state, false);
}

bool HasYaw(KActor* actor, float yaw) {
    const glm::quat want = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence abs. The dot product is the
    // cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
    return std::abs(glm::dot(actor->transform().rotation(), want)) > 0.9999f;
}

}  // namespace blocks_test
