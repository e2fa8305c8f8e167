#pragma once
// Steps of the behaviours in which one actor lifts, catches, sets down or
// leaves another: finding a carrying point, leaving a carrier where one
// stands, attaching into a point, and telling the other actor its part.
#include <string>

#include "editor/model/param_map.h"

class KActor;
class PointMarker;

namespace HeartMember {
class RuntimeManager;
}

namespace CarryingSteps {

// The actor's own carrying point; none when its template has none.
PointMarker* CarryingPointOf(KActor* actor);
// Takes the actor out of its carrier's point where it stands, without turning
// it to the camera; the carrier's hands go down. Nothing when nobody carries it.
void LeaveCarrierWhereItStands(KActor* actor);
// Cuts carried's flight, so that its own end never runs, and attaches it into
// carrier's carrying point under the stack rules. False, with nothing done,
// when either actor is gone or carrier has no carrying point.
bool AttachToCarryingPoint(KActor* carried, KActor* carrier);
// Queues the internal block `type` for the actor entityId, to be run by that
// actor's own runner; dropped unless a run is going.
void SendInternalBlock(HeartMember::RuntimeManager& runtimeManager, const std::string& entityId,
                       const std::string& type, ParamMap params);

}  // namespace CarryingSteps
