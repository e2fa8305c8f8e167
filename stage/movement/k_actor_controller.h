#pragma once
// The sizes that carried actors take, and the stack rules read by the drag and
// the scale block. Actors stand under the scene's actor pool; a carried actor
// hangs below its carrier's point, so its own scale is measured against the
// pool (the parent of the outermost actor around it), not against its carrier.
#include <glm/vec3.hpp>

#include "framework/core/singleton.h"

class KActor;

namespace engine {
class Transform;
}

class KActorPerformScaleHandler {
  public:
    // The object under which kActor's stack stands (its scene's actor pool).
    static engine::Transform* ActorPoolOf(KActor* kActor);

    // Sets kActor's scale as measured against the pool; what it carries grows
    // or shrinks with it.
    void SetScaleBaseActorPool(KActor* kActor, const glm::vec3& scale);
    glm::vec3 GetScaleBaseActorPool(KActor* kActor) const;
    // Sizes every actor carried above kActor, a grab carrier, from rootScale:
    // each gets rootScale x its own grab ratio x the ratios of the grab
    // carriers between, starting from totalGrabbingRate.
    void SetGrabRootPerformScale(KActor* kActor, const glm::vec3& rootScale,
                                 float totalGrabbingRate);
};

class KActorController : public Zorvat::Common::SingletonWithoutMono<KActorController> {
  public:
    // A stack holds at most this many actors (layers 0 to 3).
    static constexpr int MAX_STACK = 4;

    // Gives the chain carried from kActor its shown sizes (the scale rule).
    void SetPerformScale(KActor* kActor);
    // Whether kActor or any actor carrying it, down to the root, hangs in a grab point.
    bool BeingGrabInParent(KActor* kActor) const;
    // Gives each actor from kActor along its carried chain its placed scale,
    // up to and including the first grab carrier, which it returns; null
    // when the chain ends, or reaches an actor with no carrying point, first.
    KActor* FindGrabbingRootAndUpdateChildScale(KActor* kActor);
    glm::vec3 GetScaleBaseActorPool(KActor* kActor) const;
    // Whether a drag may offer kActor's carrying point: it carries an actor
    // already (which the dragged one would replace), or its stack is not full.
    // The one rule for the drag's highlights and the stack's tests.
    bool IsParentPointOffered(KActor* kActor) const;

  private:
    friend class Zorvat::Common::SingletonWithoutMono<KActorController>;
    KActorController() = default;
    KActorPerformScaleHandler performScaleHandler;
};
