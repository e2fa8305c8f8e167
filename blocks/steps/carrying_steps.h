#pragma once
// Steps of the behaviours in which one actor lifts, catches, sets down or
// leaves another: finding a carrying point, leaving a carrier where one
// stands, attaching into a point, and telling the other actor its part. At
// the decisive moment an actor is attached or falls to the ground, so that it
// is never left hanging unattached.
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "model/editor/param_map.h"
#include "stage/actor/k_actor_state.h"

class KActor;
class PointMarker;

namespace HeartMember {
class RuntimeManager;
}

namespace CarryingSteps {

// How much longer than the other side's decisive moment a passive state lives,
// so that the test at that moment still finds it.
constexpr float PASSIVE_STATE_MARGIN = 0.01f;

// The actor's own carrying point; none when its template has none.
PointMarker* CarryingPointOf(KActor* actor);
// Takes the actor out of its carrier's point where it stands, without turning
// it to the camera; the carrier's hands go down. Nothing when nobody carries it.
void LeaveCarrierWhereItStands(KActor* actor);
// Ends the actor's flight where it is: no end callback, no drop to the ground.
void CutFlight(KActor* actor);
// Cuts carried's flight, so that its own end never runs, and attaches it into
// carrier's carrying point under the stack rules. False, with nothing done,
// when either actor is gone or carrier has no carrying point.
bool AttachToCarryingPoint(KActor* carried, KActor* carrier);
// Takes the actor off its carrier where it stands and flies it to land, facing
// the viewer; onLanded follows unless the flight is stopped. An actor that
// cannot fly is put there at once. A duration of 0 lets the flight's speed decide.
void LeaveCarrierAndLand(KActor* actor, const glm::vec3& land, float duration,
                         std::function<void()> onLanded);
// LeaveCarrierAndLand at the carrier's landing position.
void JumpDownBeside(KActor* actor, KActor* carrier, float duration, std::function<void()> onLanded);
// Attaches actor into carrier's carrying point when the carrier is there and
// holds passiveState (its consent to carry); drops it to the ground otherwise.
// True when attached.
bool AttachOrDrop(KActor* actor, KActor* carrier, KActorState passiveState);
// Straight down to the ground from where it is.
void DropToGround(KActor* actor);
// The actor that actor carries directly; none when it carries nobody.
KActor* CarriedBy(KActor* actor);
// The end of a part in which the actor held out its hands: they go down unless
// it now carries someone, and its animation is reset.
void LowerEmptyHands(KActor* actor);
// Queues the internal block `type` for the actor entityId, to be run by that
// actor's own runner; dropped unless a run is going.
void SendInternalBlock(HeartMember::RuntimeManager& runtimeManager, const std::string& entityId,
                       const std::string& type, ParamMap params);

}  // namespace CarryingSteps
