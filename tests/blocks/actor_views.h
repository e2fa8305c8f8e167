#pragma once
// What the block tests read of an actor on the stage (its carrier, what it
// carries, its states, its heading) and the carrying links they set up by hand.
#include <glm/vec3.hpp>

#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state.h"

namespace blocks_test {

// Puts carried into carrier's carrying point, linked for good.
void Carry(KActor* carrier, KActor* carried);
// Takes the actor's carrying point away, as a template without one has none.
void RemoveCarryingPoint(KActor* actor);
// None when nobody carries the actor, or it carries nobody.
KActor* CarrierOf(KActor* actor);
KActor* CarriedBy(KActor* actor);
// Where the actor's carrying point stands in the world.
glm::vec3 PointOf(KActor* actor);
bool Holds(KActor* actor, KActorState state);
// The actor stands turned by yaw degrees about the vertical.
bool HasYaw(KActor* actor, float yaw);

}  // namespace blocks_test
