#pragma once
// A component that walks its object over the engine's navigation mesh. While
// it is enabled (and its object active) it is an agent of the navigation
// world, placed where the object stands; switched off, it is taken out and
// forgets its path. Paths are planned when the destination is set, so none is
// ever pending; the object moves when the world steps, after Update.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"

namespace engine {

class NavMeshAgent : public Component {
  public:
    // Set on the template; radius and height describe the body for readers,
    // the mesh itself keeps agents one build radius from its edges.
    float radius = 0.3f;
    float height = 1.2f;

    float speed() const { return settings_.speed; }
    void SetSpeed(float speed);
    float acceleration() const { return settings_.acceleration; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return settings_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return settings_.stoppingDistance; }
    void SetStoppingDistance(float distance);

    // False when no path can be planned (off the mesh, or the point out of reach).
    bool SetDestination(const glm::vec3& destination);
    void ResetPath();
    bool Warp(const glm::vec3& position);

    glm::vec3 destination() const { return State().destination; }
    bool pathPending() const { return false; }
    bool hasPath() const { return State().hasPath; }
    float remainingDistance() const { return State().remainingDistance; }
    NavPathStatus pathStatus() const { return State().pathStatus; }
    glm::vec3 pathEndPosition() const { return State().pathEnd; }
    glm::vec3 velocity() const { return State().velocity; }
    bool isOnNavMesh() const { return State().onMesh; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    const NavWorld::AgentState& State() const;
    void Change(float NavAgentSettings::*field, float value);

    NavAgentSettings settings_;
    HeldNavHandle handle_;
};

}  // namespace engine
