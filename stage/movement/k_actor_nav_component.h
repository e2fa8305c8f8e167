#pragma once
// Walking on the navigation mesh, to a stage position or beside another actor.
// The component drives the agent and the obstacle of the actor's object: the
// agent is on only while a walk runs; the obstacle (and those of the actors
// the walker carries) carves the mesh while the actor stands, so a walker
// never blocks its own way and standing actors block the others.
//
// A walk starts one frame late (the mesh first drops the walker's own
// obstacles), ends once (arrived, beside its target, or stuck) through the
// callback given at the start, and is ended silently by ResetNavigateConfig.
#include <functional>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/navigation/nav_path.h"
#include "engine/timing/routine.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine

class KActor;

// The state of the current walk.
struct NavConfig {
    bool isNavigatingPos = false;
    bool isNavigatingTarget = false;
    engine::Ref<KActor> targetActor;  // none for a walk to a position
    std::function<void()> callBack;   // called once when the walk ends
};

class KActorNavComponent : public engine::Component {
  public:
    static constexpr float NAV_SPEED = 1.7f;
    // The agent's stopping distance, and how far in depth a walker may end from its target.
    static constexpr float NAV_REMAINING_DISTANCE_BIAS = 0.15f;
    static constexpr float STUCK_THRESHOLD = 0.01f;
    static constexpr float STUCK_DURATION = 0.3f;

    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
    float timer = 0.0f;
    glm::vec3 lastPosition{0.0f};
    engine::Ref<engine::NavMeshAgent> agent;
    NavConfig navConfig;
    engine::Ref<KActor> actor;
    std::optional<engine::Task<>> navWithPosCoroutine;
    std::optional<engine::Task<>> navWithTargetCoroutine;
    engine::Ref<KActorNavComponent> targetNavComp;
    engine::NavPath leftPath;
    engine::NavPath rightPath;

    // A start does not end an earlier walk: callers end it first.
    void StartNavigate(const glm::vec3& targetPos, std::function<void()> onFinish);
    void StartNavigate(KActor* target, std::function<void()> onFinish);
    // Ends any walk at once; its callback is never called.
    void ResetNavigateConfig();
    void SetNavAgentEnabled(bool enabled);
    bool IsNavAgentEnabled() const;
    // The obstacles of kActor and of every actor it carries, on and carving or neither.
    void SetNavObstacleEnable(KActor* kActor, bool enabled);
    void ConfigNavAgent(std::function<void()> action);
    // Moved threshold or less over the last window of duration seconds.
    bool BeStuck(float threshold, float duration);

    // The side of target (left or right, bodies touching) that the shorter way reaches.
    glm::vec3 GetNearestRealDistancePoint(KActor* target);
    glm::vec3 GetPositionFromNavPath(float leftRealDis, float rightRealDis,
                                     const glm::vec3& leftPoint, const glm::vec3& rightPoint);
    // The length of the way from the walker to point, queried into path.
    float CalculateRealDistance(const glm::vec3& point, engine::NavPath& path);
    float CalculateLineDistance(const glm::vec3& targetPos) const;

    void NavigateHandler();
    void NavigateHandler(KActor* target);
    void FinishPathFindingWithTarget(KActor* target);
    void UpdateNav();

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void Update() override { UpdateNav(); }

  private:
    engine::Task<> StartWithPosition(glm::vec3 targetPos, std::function<void()> onFinish);
    engine::Task<> StartWithTarget(engine::Ref<KActor> target, std::function<void()> onFinish);
    // The walk's end: the callback, then the reset.
    void Finish();
    engine::NavMeshAgent* LiveAgent() const;
};
