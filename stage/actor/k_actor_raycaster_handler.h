#pragma once
// Touch and drag of an actor, and the carrying operations through which an
// actor is put into a carrier's point, connected, taken out and set down.
//
// What a touch does depends on the creation screen's status: in editing a tap
// selects the actor and a drag moves it over the ground, snapping it into a
// carrying point near the finger; in a run a tap is told to the story; while
// removing a tap deletes the actor.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

class KActor;
class KTerrain;
class PointMarker;

class KActorRaycasterHandler : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
  public:
    // Played when an actor is pushed out of a point or off a full stack.
    static constexpr int PUSH_OUT_SOUND = 3009;
    static constexpr int GRAB_SOUND = 3005;
    static constexpr int SNAP_SOUND = 3008;
    static constexpr int REMOVE_SOUND = 4006;

    // Gathered when a drag starts, cleared when it ends.
    std::vector<engine::Ref<PointMarker>> allParentPointMarkers;
    engine::Ref<KActor> kActor;
    glm::vec3 dragOffset{0.0f};  // screen pixels from the finger to the actor; z is 0
    // The finger's last screen distance to each point it came near in this
    // drag, in the order they were first recorded.
    std::vector<std::pair<engine::Ref<PointMarker>, float>> allPointsDistance;
    bool currGestureIsDrag = false;
    bool draggable = true;
    bool clickable = true;
    glm::vec3 originScale{0.0f};  // the placed scale; zero until placed
    bool isBeingPlace = false;    // sits in a point
    float bodyRadius = 0.0f;
    engine::Ref<KTerrain> kTerrain;  // the ground of the scene it was created in

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void SetClickable(bool value) { clickable = value; }
    void SetDraggable(bool value) { draggable = value; }

    // A point near enough to light up, and near enough to take the actor.
    static bool CheckPointInHighlightArea(glm::vec2 targetPoint, glm::vec2 otherPoint);
    static bool CheckPointInPickingArea(glm::vec2 targetPoint, glm::vec2 otherPoint);
    // Keeps a screen position left of the block editor and where the body
    // stays inside the ground's front and back limits.
    glm::vec3 ConstrainInputPos(const glm::vec3& input) const;
    float CalculateHorizontalBoundary(const glm::vec3& inputPos) const;
    float CalculateVerticalBoundary(const glm::vec3& inputPos, const glm::vec3& minPos,
                                    const glm::vec3& maxPos) const;
    void OnBeginDragPickingHandler();
    void OnDragPickingHandler(const engine::PointerEventData& eventData);
    void OnEndDragPickingHandler();

    // Provisional put-in: the actor becomes a child of parentPoint at its origin.
    // setRotation false keeps its world placement and then faces the point's way.
    // A carrier that is the actor itself or one it carries is refused (logged).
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
