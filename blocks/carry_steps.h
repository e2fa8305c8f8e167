#pragma once
// The carrying steps of the blocks in which one actor lands on, lifts or
// catches another: leaving a carrier in mid-air, and the decisive moment at
// which an actor is either attached into a carrier's point or falls to the
// ground, so that it is never left hanging unattached.
#include <functional>

#include "stage/k_actor_state.h"

class KActor;
class PointMarker;

class CarrySteps {
  public:
    // The actor's own point where it holds another actor; null when its template has none.
    static PointMarker* CarryingPoint(KActor* actor);
    // Takes a carried actor off its carrier where it stands, without turning it
    // to the camera, and flies it to the carrier's landing position facing
    // the viewer; onLanded follows unless the flight is stopped. A duration
    // of 0 lets the flight's speed decide.
    static void JumpDownBeside(KActor* actor, KActor* carrier, float duration,
                               std::function<void()> onLanded);
    // Attaches actor into carrier's carrying point when the carrier is there and
    // holds passiveState (its consent to carry); drops it to the ground otherwise.
    // True when attached.
    static bool AttachOrDrop(KActor* actor, KActor* carrier, KActorState passiveState);
    // Straight down to the ground from where it is.
    static void DropToGround(KActor* actor);
};
