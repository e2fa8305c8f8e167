/*
 * Ties a component to an agent in the current engine's NavWorld: enabling registers it, disabling
 * removes it, and the calls between forward through the handle.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
NavWorld& World() { return Engine::Current().navigation(); }
}  // namespace

void NavMeshAgent::OnEnable() {
    // The agent starts at the transform's position at this moment, with settings_ as last changed.
    handle_ = World().AddAgent(transform().position(), settings_, &transform());
}

void NavMeshAgent::OnDisable() {
    World().RemoveAgent(handle_);
    // The old handle is dropped so that later calls do not name the removed agent.
    handle_ = NavHandle{};
}

const NavWorld::AgentState& NavMeshAgent::State() const { return World().Agent(handle_); }

void NavMeshAgent::Change(float NavAgentSettings::*field, float value) {
    // The member pointer picks the field to change; the whole settings struct is then passed on.
    settings_.*field = value;
    World().SetAgentSettings(handle_, settings_);
}

void NavMeshAgent::SetSpeed(float speed) { Change(&NavAgentSettings::speed, speed); }
void NavMeshAgent::SetAcceleration(float a) { Change(&NavAgentSettings::acceleration, a); }
void NavMeshAgent::SetAngularSpeed(float d) { Change(&NavAgentSettings::angularSpeed, d); }
void NavMeshAgent::SetStoppingDistance(float d) { Change(&NavAgentSettings::stoppingDistance, d); }

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    return World().SetDestination(handle_, destination);
}

void NavMeshAgent::ResetPath() { World().ResetPath(handle_); }

bool NavMeshAgent::Warp(const glm::vec3& position) { return World().Warp(handle_, position); }

}  // namespace engine
