/*
 * Moves an actor over the navigation mesh to a position or to one side of another actor. A start
 * launches a routine that waits a frame, switches the agent on and sets the flag in navConfig for
 * its kind of walk. UpdateNav then runs both handlers every frame, and the flags decide which one
 * acts. A walk to a position keeps its one destination, whereas a walk to an actor chooses a side
 * anew from two measured paths. Both end in Finish, which calls the callback and then resets.
 */
#include "stage/movement/k_actor_nav_component.h"

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_world.h"
#include "framework/core/timer_helper.h"
#include "stage/actor/k_actor.h"
#include "stage/helpers/engine_helper.h"

namespace {

// Set, and its object not destroyed.
KActor* Exists(const engine::Ref<KActor>& actor) { return Util::detail::Present(actor.get()); }

}  // namespace

void KActorNavComponent::Awake() {
    actor = GetComponent<KActor>();
    agent = GetComponent<engine::NavMeshAgent>();
    navMeshObstacle = GetComponent<engine::NavMeshObstacle>();
    navConfig = NavConfig{};
    SetNavAgentEnabled(false);
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.get()) obstacle->SetEnabled(true);
}

engine::NavMeshAgent* KActorNavComponent::LiveAgent() const {
    engine::NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled() ? a : nullptr;
}

// ---- starting and ending ----

void KActorNavComponent::StartNavigate(const glm::vec3& targetPos, std::function<void()> onFinish) {
    navWithPosCoroutine.emplace(StartWithPosition(targetPos, std::move(onFinish)));
}

void KActorNavComponent::StartNavigate(KActor* target, std::function<void()> onFinish) {
    navWithTargetCoroutine.emplace(StartWithTarget(target, std::move(onFinish)));
}

engine::Task<> KActorNavComponent::StartWithPosition(glm::vec3 targetPos,
                                                     std::function<void()> onFinish) {
    SetNavObstacleEnable(actor.get(), false);
    auto nextFrame = TimerHelper::GetInstance()->WaitFrame(1);
    co_await nextFrame;
    ConfigNavAgent(std::move(onFinish));
    if (engine::NavMeshAgent* a = LiveAgent()) a->SetDestination(targetPos);
    // Set after the wait: the handler returns while this is false, so it can't take an agent
    // without a destination for one that has arrived.
    navConfig.isNavigatingPos = true;
}

engine::Task<> KActorNavComponent::StartWithTarget(engine::Ref<KActor> target,
                                                   std::function<void()> onFinish) {
    SetNavObstacleEnable(actor.get(), false);
    auto nextFrame = TimerHelper::GetInstance()->WaitFrame(1);
    co_await nextFrame;
    ConfigNavAgent(std::move(onFinish));
    // No destination is set here: NavigateHandler picks one every frame, as the target may move.
    navConfig.targetActor = target;
    navConfig.isNavigatingTarget = true;
}

void KActorNavComponent::ResetNavigateConfig() {
    // ConfigNavAgent sets lastPosition but not the timer, so this line is what starts the next
    // walk's stuck window from zero.
    timer = 0.0f;
    SetNavAgentEnabled(false);
    navConfig = NavConfig{};
    // Dropping a routine that still waits for its frame stops it for good.
    navWithPosCoroutine.reset();
    navWithTargetCoroutine.reset();
    SetNavObstacleEnable(actor.get(), true);
}

void KActorNavComponent::SetNavAgentEnabled(bool enabled) {
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(enabled);
}

bool KActorNavComponent::IsNavAgentEnabled() const {
    engine::NavMeshAgent* a = agent.get();
    return a && a->enabled();
}

void KActorNavComponent::SetNavObstacleEnable(KActor* kActor, bool enabled) {
    for (KActor* a : Util::detail::Chain(kActor, Util::detail::ChildOf)) {
        auto* obstacle = a->GetComponent<engine::NavMeshObstacle>();
        if (!obstacle) continue;
        obstacle->SetEnabled(enabled);
        obstacle->SetCarving(enabled);
    }
}

void KActorNavComponent::ConfigNavAgent(std::function<void()> action) {
    SetNavAgentEnabled(true);
    navConfig.callBack = std::move(action);
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetSpeed(NAV_SPEED);
        a->SetStoppingDistance(NAV_REMAINING_DISTANCE_BIAS);
    }
    lastPosition = transform().position();
}

// Judges once per full window and says false in between, so it has to be called once a frame. With
// 0.01 and 0.3, a walker at 1.7 units per second covers about 0.5 and passes, while one that ends
// the window where it began counts as stuck.
bool KActorNavComponent::BeStuck(float threshold, float duration) {
    timer += static_cast<float>(engine::GameTime().deltaTime);
    if (timer < duration) return false;
    timer = 0.0f;
    glm::vec3 now = transform().position();
    float moved = glm::distance(lastPosition, now);
    lastPosition = now;
    return moved <= threshold;
}

// ---- the side point ----

glm::vec3 KActorNavComponent::GetNearestRealDistancePoint(KActor* target) {
    KActor* self = actor.get();
    glm::vec3 p = target->transform().position();
    // Radii of 0.5 and 0.4 at scale 1 give 0.9, so a target at x = 3 has its sides at 2.1 and 3.9.
    float gap = target->GetRadius() * target->transform().localScale().x +
                self->GetRadius() * self->transform().localScale().x;
    glm::vec3 left{p.x - gap, p.y, p.z};
    glm::vec3 right{p.x + gap, p.y, p.z};
    float leftDistance = CalculateRealDistance(left, leftPath);
    float rightDistance = CalculateRealDistance(right, rightPath);
    return GetPositionFromNavPath(leftDistance, rightDistance, left, right);
}

glm::vec3 KActorNavComponent::GetPositionFromNavPath(float leftRealDis, float rightRealDis,
                                                     const glm::vec3& leftPoint,
                                                     const glm::vec3& rightPoint) {
    using engine::NavPathStatus;
    engine::NavMeshAgent* a = agent.get();
    NavPathStatus own = a ? a->pathStatus() : NavPathStatus::Invalid;
    glm::vec3 ownEnd = a ? a->pathEndPosition() : transform().position();
    bool leftInvalid = leftPath.status == NavPathStatus::Invalid;
    bool rightInvalid = rightPath.status == NavPathStatus::Invalid;
    bool ownComplete = own == NavPathStatus::Complete;
    auto lastCorner = [](const engine::NavPath& path, const glm::vec3& otherwise) {
        return path.corners.empty() ? otherwise : path.corners.back();
    };
    // Neither side has a path. An agent whose own path is not complete heads for where that path
    // ends; otherwise the side nearer in a straight line is taken.
    if (leftInvalid && rightInvalid) {
        if (!ownComplete) return ownEnd;
        return CalculateLineDistance(leftPoint) <= CalculateLineDistance(rightPoint) ? leftPoint
                                                                                     : rightPoint;
    }
    // With one side left, the point itself is chosen when both its path and the agent's own are
    // complete; failing that, the walk aims at the last corner of that side's path.
    if (leftInvalid)
        return ownComplete && rightPath.status == NavPathStatus::Complete
                   ? rightPoint
                   : lastCorner(rightPath, rightPoint);
    if (rightInvalid)
        return ownComplete && leftPath.status == NavPathStatus::Complete
                   ? leftPoint
                   : lastCorner(leftPath, leftPoint);
    if (!ownComplete && leftPath.status != NavPathStatus::Complete &&
        rightPath.status != NavPathStatus::Complete)
        return ownEnd;
    return leftRealDis <= rightRealDis ? leftPoint : rightPoint;
}

float KActorNavComponent::CalculateRealDistance(const glm::vec3& point, engine::NavPath& path) {
    engine::Engine::Current().navigation().CalculatePath(transform().position(), point, path);
    return path.Length();
}

float KActorNavComponent::CalculateLineDistance(const glm::vec3& targetPos) const {
    return glm::distance(transform().position(), targetPos);
}

// ---- every frame ----

void KActorNavComponent::UpdateNav() {
    NavigateHandler();
    NavigateHandler(Exists(navConfig.targetActor));
}

void KActorNavComponent::NavigateHandler() {
    engine::NavMeshAgent* a = agent.get();
    // Time spent with a pending path does not count towards being stuck, since BeStuck is not
    // called.
    if (!navConfig.isNavigatingPos || (a && a->pathPending())) return;
    // An agent switched off from outside has nowhere left to go: the walk ends as arrived.
    float remaining = a ? a->remainingDistance() : 0.0f;
    float stopping = a ? a->stoppingDistance() : NAV_REMAINING_DISTANCE_BIAS;
    if (remaining <= stopping || BeStuck(STUCK_THRESHOLD, STUCK_DURATION)) Finish();
}

void KActorNavComponent::NavigateHandler(KActor* target) {
    if (!navConfig.isNavigatingTarget || !target || !IsNavAgentEnabled()) return;
    engine::NavMeshAgent* a = agent.get();
    KActorNavComponent* theirs = targetNavComp.get();
    // The component of an earlier target may still be stored, as the reset leaves it, so it is
    // used only if its actor is this target.
    if (!theirs || Exists(theirs->actor) != target) {
        // A target without a walking component is treated as one that does not walk.
        theirs = target->GetComponent<KActorNavComponent>();
        targetNavComp = theirs;
    }
    a->SetDestination(GetNearestRealDistancePoint(target));
    if (a->pathPending()) return;
    if (BeStuck(STUCK_THRESHOLD, STUCK_DURATION)) {
        FinishPathFindingWithTarget(target);
        return;
    }
    glm::vec3 goal = a->destination();
    glm::vec3 there = target->transform().position();
    bool targetWalksToAnActor = theirs && theirs->navConfig.isNavigatingTarget;
    bool within = a->remainingDistance() <= a->stoppingDistance();
    // Both side points carry the target's z, so a goal that differs in x and in z points to a
    // fallback, such as the end of a partial path. While the target itself walks to an actor,
    // reaching that end is enough; otherwise only being stuck ends the walk.
    if (goal.x != there.x && goal.z != there.z && targetWalksToAnActor) {
        if (!a->isActiveAndEnabled() || within) {
            FinishPathFindingWithTarget(target);
            return;
        }
    }
    if (targetWalksToAnActor) return;
    float depth = std::abs(there.z - transform().position().z);
    // Depth is checked as well because the agent may stop at the end of a partial path: 0.1 left
    // to go but 0.5 off in z does not end the walk.
    if (within && depth <= NAV_REMAINING_DISTANCE_BIAS) FinishPathFindingWithTarget(target);
}

void KActorNavComponent::FinishPathFindingWithTarget(KActor*) { Finish(); }

void KActorNavComponent::Finish() {
    // The callback may end the actor; this component stays readable until the reset is done.
    auto keep = shared_from_this();
    // The copy keeps the function alive if it calls ResetNavigateConfig itself. A walk started
    // from inside it is dropped by the reset that follows.
    if (auto callBack = navConfig.callBack) callBack();
    ResetNavigateConfig();
}
