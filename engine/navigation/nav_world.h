#pragma once
// The navigation of one engine: a tiled navigation mesh built from walkable
// geometry, obstacles that carve it while they are on, path queries, and
// agents that walk it.
//
// Obstacles and agents are handles, valid until removed; a removed or stale
// handle is ignored by every call. A change to an obstacle is carved before
// the next query, agent placement or step, so callers never see a mesh that
// lags behind what they switched. Agents move only in Step, in the order they
// were added, so the same inputs give the same positions every run.
//
// An obstacle carves its shape grown by the build's agent radius, as the
// mesh's own edges are drawn in by it: an agent's centre keeps that far from
// both.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_path.h"

namespace engine {

class Transform;

struct NavBuildSettings {
    float cellSize = 0.1f;     // horizontal resolution
    float cellHeight = 0.05f;  // vertical resolution
    float agentRadius = 0.25f;
    float agentHeight = 1.2f;
    float agentClimb = 0.2f;
    float maxSlope = 45.0f;  // degrees
    int tileCells = 32;      // cells along a tile's side
    int maxObstacles = 256;

    bool operator==(const NavBuildSettings&) const = default;
};

struct NavObstacleShape {
    enum class Kind { Cylinder, Box };
    Kind kind = Kind::Cylinder;
    glm::vec3 center{0.0f};  // world; for a cylinder, the centre of its base
    float radius = 0.5f;     // cylinder
    float height = 2.0f;     // cylinder
    glm::vec3 size{1.0f};    // box, before its turn
    float yaw = 0.0f;        // box: degrees about y
};

struct NavAgentSettings {
    float speed = 3.5f;             // units per second
    float acceleration = 8.0f;      // units per second squared
    float angularSpeed = 120.0f;    // degrees per second
    float stoppingDistance = 0.0f;  // stops this far from the end
    bool autoBraking = true;        // slows down before the end
};

struct NavHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const NavHandle&) const = default;
};

// A handle held by a component: a copy of the component (made before it is
// enabled) starts with none, so it never reaches its original's agent or obstacle.
struct HeldNavHandle {
    HeldNavHandle() = default;
    HeldNavHandle(const HeldNavHandle&) {}
    HeldNavHandle& operator=(const HeldNavHandle&) { return *this; }
    HeldNavHandle& operator=(NavHandle h) {
        handle = h;
        return *this;
    }
    operator NavHandle() const { return handle; }
    NavHandle handle;
};

class NavWorld {
  public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Builds the mesh anew (a new terrain); obstacles carve it again and
    // agents are placed on it where they stand. False, with no mesh and the
    // reason in the log, when the geometry yields none. The same geometry and
    // settings as the mesh standing keep that mesh: every scene of a project
    // lays the same ground, and a build costs milliseconds.
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    bool HasMesh() const;
    const NavBuildSettings& settings() const { return settings_; }

    // ---- queries ----
    // The path between two points over the whole mesh, into path (reused).
    // Points are taken to the nearest spot of the mesh within a short reach.
    NavPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path);
    // The nearest point of the mesh within reach, or false.
    bool SamplePosition(const glm::vec3& point, glm::vec3& onMesh);

    // ---- obstacles ----
    NavHandle AddObstacle(const NavObstacleShape& shape, bool carving = true);
    void RemoveObstacle(NavHandle obstacle);
    // Carves while carving; a non-carving obstacle only keeps its shape.
    void SetObstacleCarving(NavHandle obstacle, bool carving);
    void MoveObstacle(NavHandle obstacle, const NavObstacleShape& shape);
    bool IsObstacleCarving(NavHandle obstacle) const;

    // ---- agents ----
    // An agent at position, or at the nearest point of the mesh. With a body,
    // every step writes the agent's position and heading to it, and a body
    // moved by anything else takes the agent along at the next step; the
    // body must outlive the agent.
    NavHandle AddAgent(const glm::vec3& position, const NavAgentSettings& settings,
                       Transform* body = nullptr);
    void RemoveAgent(NavHandle agent);
    void SetAgentSettings(NavHandle agent, const NavAgentSettings& settings);
    // Plans the path to destination at once; false when it cannot be planned
    // (the agent is off the mesh or the point is out of reach).
    bool SetDestination(NavHandle agent, const glm::vec3& destination);
    // Stops and forgets the path.
    void ResetPath(NavHandle agent);
    // Moves the agent to a point of the mesh, without a path.
    bool Warp(NavHandle agent, const glm::vec3& position);

    struct AgentState {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 destination{0.0f};
        glm::vec3 pathEnd{0.0f};         // the end of the current path
        float remainingDistance = 0.0f;  // along the path; infinite when unknown
        NavPathStatus pathStatus = NavPathStatus::Invalid;
        bool pathPending = false;  // asked for, not planned yet
        bool hasPath = false;
        bool onMesh = false;
    };
    // The agent's state after the last step or change; a default for a stale handle.
    const AgentState& Agent(NavHandle agent) const;
    int AgentCount() const;

    // Carves what changed and moves every agent dt seconds.
    void Step(float dt);

  private:
    struct Detour;
    struct AgentSlot;
    struct ObstacleSlot;

    void Sync();
    void Carve(ObstacleSlot& slot);
    void Uncarve(ObstacleSlot& slot);
    void PlaceAgent(AgentSlot& slot, const glm::vec3& position);
    bool Plan(AgentSlot& slot);
    void MoveAgent(AgentSlot& slot, float dt);
    void UpdateRemaining(AgentSlot& slot);
    AgentSlot* FindAgent(NavHandle handle);
    const AgentSlot* FindAgent(NavHandle handle) const;
    ObstacleSlot* FindObstacle(NavHandle handle);
    const ObstacleSlot* FindObstacle(NavHandle handle) const;

    NavBuildSettings settings_;
    NavGeometry builtGeometry_;  // what the standing mesh was built from
    std::unique_ptr<Detour> detour_;
    std::vector<std::unique_ptr<AgentSlot>> agents_;
    std::vector<std::unique_ptr<ObstacleSlot>> obstacles_;
    std::uint32_t nextGeneration_ = 1;
    bool carveDue_ = false;
};

}  // namespace engine
