/*
 * Flies an actor by two tweens of equal duration, one for the path and one for the turn.
 * FlyToPosition kills what runs, samples the arc, settles the duration and starts both;
 * FlyToTarget works out the goal and hands over to it. UpdateTarget repeats the arc part for a
 * flight under way. The path tween clears flying when done, while the turn's completion calls
 * onFinish, so killing the turn silences the report.
 */
#include "stage/movement/k_actor_fly_component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "stage/actor/k_actor.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/bezier.h"

void KActorFlyComponent::Awake() { kActor = GetComponent<KActor>(); }

void KActorFlyComponent::Start() { kActor = GetComponent<KActor>(); }

void KActorFlyComponent::FlyToPosition(const glm::vec3& targetPosition, const glm::vec3& heading,
                                       float time, std::function<void()> finish) {
    flyTweener.Kill();
    rotateTweener.Kill();
    if (!flying) {
        startPosition = transform().position();
        flying = true;
    }
    GetPath(targetPosition);
    // Needs the path built just before: 10 units at speed 5 give 2 seconds.
    duration = time == 0.0f ? GetDistance() / speed : time;
    angle = {0.0f, heading.y, 0.0f};
    onFinish = std::move(finish);
    StartTween();
}

KActorFlyComponent::Goal KActorFlyComponent::GoalOf(KActor* target) const {
    KActorPointController* links = target->kActorPointController.get();
    PointMarker* point =
        links && links->IsHaveParentPoint() ? links->parentActorInfo.point.get() : nullptr;
    if (point) return {point->transform().position(), point->transform().eulerAngles().y};
    auto side = Util::EngineHelper::GetNearestDistancePointData(kActor.get(), target);
    return {side.position, side.rotation.y};
}

glm::vec3 KActorFlyComponent::GetTargetPosition(KActor* target) const {
    return GoalOf(target).position;
}

void KActorFlyComponent::FlyToTarget(KActor* target, float time, std::function<void()> finish) {
    if (!Util::detail::Present(target)) {
        engine::Log::Warning("{}: no flight to an actor that is gone", gameObject()->name);
        // finish is dropped uncalled here, so a caller can't count on a report when the target is
        // gone.
        return;
    }
    Goal goal = GoalOf(target);
    FlyToPosition(goal.position, {0.0f, goal.yaw, 0.0f}, time, std::move(finish));
}

void KActorFlyComponent::UpdateTarget(KActor* target) {
    if (!flying || !Util::detail::Present(target)) return;
    flyTweener.Kill();
    rotateTweener.Kill();
    GetPath(GetTargetPosition(target));
    // A time given at the start no longer counts: after a re-aim the speed decides.
    duration = GetDistance() / speed;
    StartTween();
}

void KActorFlyComponent::Stop() {
    if (!flying) return;
    KillFlyTweener();
    KillRotateTweener();
    glm::vec3 p = transform().position();
    transform().SetPosition({p.x, 0.0f, p.z});
}

void KActorFlyComponent::KillFlyTweener() {
    flyTweener.Kill();
    flying = false;
}

void KActorFlyComponent::KillRotateTweener() { rotateTweener.Kill(); }

// ---- the arc ----

void KActorFlyComponent::GetPath(const glm::vec3& position) {
    float height = heightOffset + std::max(startPosition.y, position.y);
    path = Bezier::GetPath(startPosition, position, height, CONTROL_FAR, PATH_POINTS);
    ClipPath();
}

void KActorFlyComponent::ClipPath() {
    if (path.size() < 2) return;
    glm::vec3 at = transform().position();
    const glm::vec3& end = path.back();
    float own = glm::distance(at, end);
    size_t passed = 0;
    // Each sample is put at the actor's height, so the comparison rests on the x and z distances
    // to the end. With the actor at x = 4 and the end at 10, samples at 1, 2 and 3 go and the one
    // at 4 stays; the last sample is kept in any case.
    while (passed + 1 < path.size()) {
        glm::vec3 sample{path[passed].x, at.y, path[passed].z};
        if (!(own < glm::distance(sample, end))) break;
        ++passed;
    }
    if (passed > 0) path.erase(path.begin(), path.begin() + static_cast<long>(passed));
}

float KActorFlyComponent::GetDistance() const {
    float distance = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) distance += glm::distance(path[i - 1], path[i]);
    return distance;
}

// ---- the tweens ----

void KActorFlyComponent::StartFlyTween() {
    flyTweener = engine::Tweens::Path(transform(), path, duration);
    flyTweener.OnUpdate([this] { duration -= static_cast<float>(engine::GameTime().deltaTime); });
    flyTweener.OnComplete([this] {
        flying = false;
        flyTweener = engine::Tween();
    });
}

void KActorFlyComponent::StartRotateTween() {
    rotateTweener = engine::Tweens::Rotate(transform(), angle, duration);
    rotateTweener.OnComplete([this] {
        // Cleared before the callback, which may start a new flight and set a new tween here. The
        // callback is copied because that flight would replace onFinish while it runs.
        rotateTweener = engine::Tween();
        if (auto finish = onFinish) finish();
    });
}

void KActorFlyComponent::StartTween() {
    StartFlyTween();
    StartRotateTween();
}
