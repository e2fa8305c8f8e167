#pragma once
// Flight of an actor along a Bezier arc (jumps, throws, set-downs): to a
// position, into another actor's carrying point or beside it, turning to a
// final heading over the same time. A flight can be re-aimed while it runs:
// the new arc keeps the first start and drops what the actor has flown.
// The end is reported through the turn's completion only; a stopped or killed
// flight never reports.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class KActor;

class KActorFlyComponent : public engine::Component {
  public:
    static constexpr int PATH_POINTS = 50;
    static constexpr float CONTROL_FAR = 0.3f;  // the arc's control point, this far along

    float speed = 5.0f;           // units per second
    float heightOffset = 2.0f;    // the control point above the higher end
    float duration = 0.0f;        // while flying: the time left
    std::vector<glm::vec3> path;  // the sampled arc still to fly
    glm::vec3 angle{0.0f};        // the final heading; only the yaw is set
    engine::Ref<KActor> kActor;
    engine::Tween flyTweener;
    engine::Tween rotateTweener;
    glm::vec3 startPosition{0.0f};  // where the current flight began
    bool flying = false;
    std::function<void()> onFinish;

    // A duration of 0 lets the arc's length and the speed decide.
    void FlyToPosition(const glm::vec3& targetPosition, const glm::vec3& angle, float duration,
                       std::function<void()> onFinish);
    // Into target's carrying point, or beside it when it has none. A target
    // already gone is not flown to.
    void FlyToTarget(KActor* target, float duration, std::function<void()> onFinish);
    void FlyToTarget(KActor* target, std::function<void()> onFinish) {
        FlyToTarget(target, 0.0f, std::move(onFinish));
    }
    // Re-aims a running flight at target's goal now; nothing when not flying
    // or when the target is gone (the flight goes on to its last goal).
    void UpdateTarget(KActor* target);
    glm::vec3 GetTargetPosition(KActor* target) const;
    // Ends a flight at once, dropping the actor straight to the ground.
    void Stop();
    void KillFlyTweener();
    void KillRotateTweener();
    bool IsFlying() const { return flying; }

    void GetPath(const glm::vec3& position);
    void ClipPath();
    float GetDistance() const;
    void StartFlyTween();
    void StartRotateTween();
    void StartTween();

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void Start() override;

  private:
    struct Goal {
        glm::vec3 position;
        float yaw;
    };
    Goal GoalOf(KActor* target) const;
};
