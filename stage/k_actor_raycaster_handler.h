#pragma once
// Touch and drag of an actor, and the carrying operations through which an
// actor is put into a carrier's point, connected, taken out and set down.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"

class KActor;

class KActorRaycasterHandler : public engine::Component {
  public:
    // Played when an actor is pushed out of a point or off a full stack.
    static constexpr int PUSH_OUT_SOUND = 3009;

    glm::vec3 originScale{0.0f};  // the placed scale; zero until placed
    bool isBeingPlace = false;    // sits in a point
    engine::Ref<KActor> kActor;

    // Provisional put-in: the actor becomes a child of parentPoint at its origin.
    // setRotation false keeps its world placement and then faces the point's way.
    void PutInToParentPoint(KActor* parentKActor, engine::Transform& parentPoint, bool setScale,
                            bool setRotation);
    // The same with the actor that owns the point as carrier.
    void PutInToParentPoint(engine::Transform& parentPoint, bool setRotation);
    // The provisional carrier becomes the real one. An actor the carrier held
    // before is set down beside the stack's root, and so is an actor pushed
    // past the top of a full stack (with what it carries).
    void ConnectParentPoint();
    // Clears this actor's carrier link and the carrier's carried link.
    void DisconnectParentPoint();
    // Takes the actor out of its point, under the actor pool, keeping its world placement.
    void PutOutFromParentPoint(bool lookAtCamera);
    void PutOutFromParentPoint(const glm::vec3& targetPosition, bool lookAtCamera);
    // Sets targetActor down at landPosition (local to the actor pool) and unlinks it.
    void DisconnectAndPlace(KActor* targetActor, const glm::vec3& landPosition);
    // Sets targetActor down at the landing position of rootActor.
    void DisconnectAndPlace(KActor* targetActor, KActor* rootActor);
    // The pose of this actor in parent's carrying point.
    void SetPutInAnimation(KActor* parent, bool random);

    const glm::vec3& GetOriginScale() const { return originScale; }
    void SetOriginScale(const glm::vec3& scale) { originScale = scale; }
    bool GetIsBeingPlace() const { return isBeingPlace; }
    void SetIsBeingPlace(bool place) { isBeingPlace = place; }
    float GetBodyRadius() const;

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    // A carried actor is an obstacle while its carrier is one.
    void FollowCarrierObstacle(KActor* carrier);
    static void PlayPushOut();
};
