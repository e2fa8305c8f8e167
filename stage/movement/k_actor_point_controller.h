#pragma once
// The carrying links of an actor: its own carrying point and resting point (set
// on the template) and the actors on the other end of each. A's child link
// names B exactly when B's parent link names A.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "stage/movement/point_marker.h"

class KActor;

struct ParentActorInfo {
    engine::Ref<PointMarker> point;  // the actor's own carrying point
    engine::Ref<KActor> kActor;      // the actor carrying it; none on the stage
};

struct ChildActorInfo {
    engine::Ref<PointMarker> point;  // the actor's own resting point
    engine::Ref<KActor> kActor;      // the actor it carries; none when it carries nobody
};

class KActorPointController : public engine::Component {
  public:
    static constexpr float DEFAULT_GRAB_RATIO = 0.3f;

    std::vector<ParentActorInfo> parentPointConfigs;  // only the first entry is used
    std::vector<ChildActorInfo> childPointConfigs;    // only the first entry is used
    ParentActorInfo parentActorInfo;
    ParentActorInfo tempParentActorInfo;
    ChildActorInfo childActorInfo;
    ChildActorInfo tempChildActorInfo;
    float grabRatio = DEFAULT_GRAB_RATIO;
    engine::Ref<engine::GameObject> currentParentPoint;  // the carrier's point it is in

    bool IsHaveParentPoint() const { return !parentPointConfigs.empty(); }
    bool IsHaveChildPoint() const { return !childPointConfigs.empty(); }
    // The kind of the actor's own carrying point; none when it has none.
    std::optional<PointType> GetParentPointType() const;
    // Its carrier holds it in a grab point, or else its provisional carrier does.
    bool IsBeingGrabbing() const;
    void ClearAllActorInfo();
    float GetGrabRatio() const { return grabRatio; }
    void SetCurrentParentPoint(engine::Transform* point);
    engine::Transform* GetCurrentParentPoint() const;

  protected:
    void Awake() override { InitPointInfo(); }
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    void InitPointInfo();
};
