/*
 * Checks the navigation world in two layers: bare NavWorld objects first, then agent and obstacle
 * components on game objects in a harness scene. A world is given a ground mesh by Build,
 * obstacles cut holes into it, and path queries and agents then work on what is left. Expected
 * lengths follow from plane geometry, so a path of 6 means the straight way from x = -3 to x = 3
 * and one above 9 means the detour round the wall. Queries see an obstacle change at once in the
 * bare world, while agents advance only when Step is called or a harness frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_world.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Sixty steps make one simulated second, so 240 steps are four seconds and 1200 are twenty.
constexpr float kDt = 1.0f / 60.0f;

// A flat square centred on the origin: the default 20 reaches from -10 to 10 on both axes, and 12
// reaches only to 6.
NavGeometry Ground(float size = 20.0f) {
    NavGeometry g;
    g.AddGround({0, 0, 0}, size, size);
    return g;
}

// A wall of box obstacles across x = 0, from z = -3 to z = 3.
std::vector<NavHandle> Wall(NavWorld& world) {
    std::vector<NavHandle> wall;
    // Steps of 1 are exact in float, so the loop does reach 3 and makes seven boxes. Each is 1
    // deep and touches the next, which closes the wall from z = -3.5 to 3.5 with no gap to slip
    // through.
    for (float z = -3.0f; z <= 3.0f; z += 1.0f) {
        NavObstacleShape box;
        box.kind = NavObstacleShape::Kind::Box;
        box.center = {0.0f, 0.5f, z};
        box.size = {0.5f, 1.0f, 1.0f};
        wall.push_back(world.AddObstacle(box));
    }
    return wall;
}

// Distance in the ground plane. Height is left out so that a small offset between an agent and the
// mesh does not count.
float Flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NavWorld, PathStatusAcrossMeshes) {
    // Each island is 6 wide, so they cover x = -8 to -2 and x = 2 to 8, with a gap of 4 that no
    // path can cross.
    NavGeometry islands;
    islands.AddGround({-5, 0, 0}, 6, 6);
    islands.AddGround({5, 0, 0}, 6, 6);
    struct Case {
        const char* what;
        NavGeometry geometry;
        glm::vec3 from, to;
        NavPathStatus status;
        float length;  // 0: not checked
    };
    std::vector<Case> cases = {
        {"open ground",
         Ground(),
         {-5, 0, 0},
         {5, 0, 1},
         NavPathStatus::Complete,
         std::hypot(10.0f, 1.0f)},
        {"to the same point", Ground(), {1, 0, 1}, {1, 0, 1}, NavPathStatus::Complete, 0.0f},
        {"end far off the mesh", Ground(), {0, 0, 0}, {40, 0, 0}, NavPathStatus::Invalid, 0},
        {"start far off the mesh", Ground(), {0, 0, 40}, {0, 0, 0}, NavPathStatus::Invalid, 0},
        {"to the other island", islands, {-5, 0, 0}, {5, 0, 0}, NavPathStatus::Partial, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no mesh is carried over from the case before.
        NavWorld world;
        ASSERT_TRUE(world.Build(c.geometry)) << c.what;
        NavPath path;
        // The status is both returned and stored in the path, and the two have to agree.
        EXPECT_EQ(world.CalculatePath(c.from, c.to, path), c.status) << c.what;
        EXPECT_EQ(path.status, c.status) << c.what;
        if (c.status == NavPathStatus::Invalid) EXPECT_TRUE(path.corners.empty()) << c.what;
        for (glm::vec3 corner : path.corners) EXPECT_NEAR(corner.y, 0.0f, 1e-3f) << c.what;
        // The open ground case expects the straight line, hypot(10, 1) = 10.05, which also shows
        // that no needless corners are put in.
        if (c.length > 0) EXPECT_NEAR(path.Length(), c.length, 0.05f) << c.what;
        if (c.status == NavPathStatus::Partial) {
            // It ends on the near island's edge, the reachable point nearest the goal.
            ASSERT_FALSE(path.corners.empty());
            // The near island ends at -5 + 3 = -2, and the two bounds leave half a unit on either
            // side of that.
            EXPECT_LT(path.corners.back().x, -1.5f) << c.what;
            EXPECT_GT(path.corners.back().x, -2.5f) << c.what;
        }
    }
}

TEST(NavWorld, WithoutMeshEveryQueryIsInvalid) {
    NavWorld world;
    EXPECT_FALSE(world.HasMesh());
    EXPECT_FALSE(world.Build(NavGeometry{}));
    NavPath path;
    // A leftover corner, to show that a failed query empties the caller's path instead of leaving
    // an old route in it.
    path.corners.push_back({1, 2, 3});
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, {1, 0, 0}, path), NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    // Adding an agent works without a mesh. The handle is valid, but the agent is off the mesh and
    // takes no destination.
    NavHandle agent = world.AddAgent({0, 0, 0}, {});
    EXPECT_FALSE(world.Agent(agent).onMesh);
    EXPECT_FALSE(world.SetDestination(agent, {1, 0, 0}));
    // Infinite, not zero: a caller that waits for a small remaining distance must not take an
    // agent without a path for one that has arrived.
    EXPECT_TRUE(std::isinf(world.Agent(agent).remainingDistance));
    world.Step(kDt);  // nothing to move, nothing to fail
}

TEST(NavWorld, CarvingObstaclesDivertPathsUntilSwitchedOff) {
    NavWorld world;
    ASSERT_TRUE(world.Build(Ground()));
    std::vector<NavHandle> wall = Wall(world);
    NavPath path;
    glm::vec3 from{-3, 0, 0}, to{3, 0, 0};

    ASSERT_EQ(world.CalculatePath(from, to, path), NavPathStatus::Complete);
    // Even through the bare end of the wall at (0, 3.5) each leg is hypot(3, 3.5) = 4.61, so no
    // way round is shorter than 9.22.
    EXPECT_GT(path.Length(), 9.0f);  // round the end of the wall, past z = +-3.5
    // The start, a turn at each of the two corners of the wall's end, and the goal.
    EXPECT_GE(path.corners.size(), 4u);

    // Switching carving off keeps the obstacles and their handles, so the same handles can switch
    // it on again below.
    for (NavHandle h : wall) world.SetObstacleCarving(h, false);
    ASSERT_EQ(world.CalculatePath(from, to, path), NavPathStatus::Complete);
    EXPECT_NEAR(path.Length(), 6.0f, 0.01f);

    for (NavHandle h : wall) world.SetObstacleCarving(h, true);
    world.CalculatePath(from, to, path);
    EXPECT_GT(path.Length(), 9.0f);
    // Removed while still carving: the holes have to close along with the obstacles.
    for (NavHandle h : wall) world.RemoveObstacle(h);
    world.CalculatePath(from, to, path);
    EXPECT_NEAR(path.Length(), 6.0f, 0.01f);
}

TEST(NavWorld, ObstaclesAddedBeforeABuildCarveTheNewMesh) {
    NavWorld world;
    // The returned handles are dropped on purpose. The world keeps the obstacles, and a handle is
    // needed only to change or remove one.
    Wall(world);
    ASSERT_TRUE(world.Build(Ground()));
    NavPath path;
    world.CalculatePath({-3, 0, 0}, {3, 0, 0}, path);
    EXPECT_GT(path.Length(), 9.0f);
}

TEST(NavWorld, ARebuildAfterAnObstacleWentCarvesTheOthers) {
    NavWorld world;
    std::vector<NavHandle> wall = Wall(world);
    // Takes out the box at z = -3, the first one added, so the build has to carve the six later
    // ones past a vacated place. The wall then spans z = -2.5 to 3.5, and the shorter way round is
    // at least 2 * hypot(3, 2.5) = 7.81.
    world.RemoveObstacle(wall.front());
    ASSERT_TRUE(world.Build(Ground()));
    NavPath path;
    world.CalculatePath({-3, 0, 0}, {3, 0, 0}, path);
    EXPECT_GT(path.Length(), 7.0f);  // round the end of the shorter wall
}

TEST(NavWorld, TheSameGroundAgainKeepsTheMeshAndItsCarving) {
    NavWorld world;
    ASSERT_TRUE(world.Build(Ground()));
    Wall(world);
    // Built again from equal geometry. The wall's holes must still be there although no obstacle
    // was touched in between.
    ASSERT_TRUE(world.Build(Ground()));
    NavPath path;
    ASSERT_EQ(world.CalculatePath({-3, 0, 0}, {3, 0, 0}, path), NavPathStatus::Complete);
    EXPECT_GT(path.Length(), 9.0f);

    // Another ground is built anew, and carved again.
    ASSERT_TRUE(world.Build(Ground(12.0f)));
    ASSERT_EQ(world.CalculatePath({-3, 0, 0}, {3, 0, 0}, path), NavPathStatus::Complete);
    EXPECT_GT(path.Length(), 9.0f);
    // The goal at x = 7 is 1 beyond the edge at x = 6. That is near enough to be moved onto the
    // mesh, unlike the goal at x = 40 in the status cases, which is refused.
    world.CalculatePath({-3, 0, 0}, {7, 0, 0}, path);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 6.5f);  // the edge of the smaller ground
}

TEST(NavWorld, AgentWalksRoundTheWallAndStopsAtItsStoppingDistance) {
    NavWorld world;
    ASSERT_TRUE(world.Build(Ground()));
    Wall(world);
    NavAgentSettings settings;
    settings.speed = 1.7f;
    settings.stoppingDistance = 0.15f;
    NavHandle agent = world.AddAgent({-3, 0, 0}, settings);
    ASSERT_TRUE(world.SetDestination(agent, {3, 0, 0}));
    EXPECT_EQ(world.Agent(agent).pathStatus, NavPathStatus::Complete);
    // Read before any step: setting the destination already plans the path and fills in the
    // remaining distance.
    const float planned = world.Agent(agent).remainingDistance;
    EXPECT_GT(planned, 9.0f);

    float remaining = planned;
    int frames = 0;
    // At least 9 units at 1.7 a second take 5.3 seconds, some 320 frames, so the limit of 1200 is
    // met only by an agent that is stuck.
    for (; frames < 1200 && world.Agent(agent).remainingDistance > 0.15f; ++frames) {
        world.Step(kDt);
        const auto& a = world.Agent(agent);
        // Never through the wall's carved band (half width 0.25 plus the agent radius).
        if (std::abs(a.position.z) < 3.4f) EXPECT_GT(std::abs(a.position.x), 0.49f) << frames;
        EXPECT_LE(glm::length(a.velocity), 1.7f + 1e-3f) << frames;
        // The remaining distance may stand still but not grow, apart from rounding. Growth would
        // mean walking back or being led onto a longer way.
        EXPECT_LE(a.remainingDistance, remaining + 1e-3f) << frames;
        remaining = a.remainingDistance;
    }
    EXPECT_LT(frames, 1200);
    EXPECT_NEAR(Flat(world.Agent(agent).position, {3, 0, 0}), 0.15f, 0.05f);
    // The planned way at 1.7 a second, with a little to speed up and slow down.
    EXPECT_NEAR(frames * kDt, planned / 1.7f, 0.5f);
    // Arrived: further steps leave it standing.
    glm::vec3 stood = world.Agent(agent).position;
    world.Step(kDt);
    // Compared exactly, since an agent that has arrived must not creep even by a rounding error.
    EXPECT_EQ(world.Agent(agent).position, stood);
    EXPECT_EQ(world.Agent(agent).velocity, glm::vec3(0));
}

TEST(NavWorld, SameInputsGiveTheSamePositionsEveryFrame) {
    auto run = [] {
        NavWorld world;
        world.Build(Ground());
        Wall(world);
        std::vector<NavHandle> agents;
        for (int i = 0; i < 5; ++i) {
            // Starts run from z = -2 to 2 and goals from 2 to -2, so the five ways cross and all
            // have to go round the same wall. That makes the result sensitive to the order in
            // which agents are handled.
            agents.push_back(world.AddAgent({-4.0f, 0, i - 2.0f}, {}));
            world.SetDestination(agents.back(), {4.0f, 0, 2.0f - i});
        }
        std::vector<glm::vec3> trace;
        for (int f = 0; f < 240; ++f) {
            world.Step(kDt);
            for (NavHandle a : agents) trace.push_back(world.Agent(a).position);
        }
        return trace;
    };
    // Both traces hold 5 * 240 = 1200 positions and are compared without tolerance. Each run has
    // its own world, so state left by the first cannot influence the second.
    EXPECT_EQ(run(), run());
}

TEST(NavWorld, StaleHandlesAreIgnored) {
    NavWorld world;
    world.Build(Ground());
    NavHandle first = world.AddAgent({0, 0, 0}, {});
    world.RemoveAgent(first);
    NavHandle second = world.AddAgent({1, 0, 0}, {});
    EXPECT_EQ(first.index, second.index);                  // the place is reused ...
    EXPECT_FALSE(world.SetDestination(first, {2, 0, 0}));  // ... but not the handle
    // The stale handle has the same index as the second agent, so only the generation keeps this
    // call from removing the wrong one.
    world.RemoveAgent(first);
    EXPECT_EQ(world.AgentCount(), 1);
    EXPECT_TRUE(world.Agent(second).onMesh);

    NavHandle obstacle = world.AddObstacle({});
    world.RemoveObstacle(obstacle);
    world.SetObstacleCarving(obstacle, true);
    EXPECT_FALSE(world.IsObstacleCarving(obstacle));

    // One place past the last (each list holds one): the sanitizers see a read beyond it.
    const NavHandle pastAgents{second.index + 1, second.generation};
    EXPECT_FALSE(world.SetDestination(pastAgents, {2, 0, 0}));
    EXPECT_FALSE(world.Agent(pastAgents).onMesh);
    world.RemoveAgent(pastAgents);
    EXPECT_EQ(world.AgentCount(), 1);
    const NavHandle pastObstacles{obstacle.index + 1, obstacle.generation};
    world.SetObstacleCarving(pastObstacles, true);
    EXPECT_FALSE(world.IsObstacleCarving(pastObstacles));
}

// A loaded scene on a 20 x 20 ground.
class NavComponents : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("S", [](Scene&) {});
        h.LoadScene("S");
        ASSERT_TRUE(h.engine().navigation().Build(Ground()));
    }
    test::Harness h;
};

// The components are checked in both directions: the agent writes its position to the object's
// transform, and the obstacle reads its place from it.
TEST_F(NavComponents, AgentMovesItsObjectAndObstacleFollowsItsObject) {
    GameObject* post = GameObject::Create("post");
    post->transform().SetPosition({0, 0, 0});
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    obstacle->radius = 0.5f;
    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({-3, 0, 0});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetSpeed(2.0f);

    NavPath path;
    h.engine().navigation().CalculatePath({-3, 0, 0}, {3, 0, 0}, path);
    // Touching a circle of radius 0.5 at its side already costs 2 * hypot(3, 0.5) = 6.08, against
    // 6 for the straight line.
    EXPECT_GT(path.Length(), 6.05f);  // round the post

    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    h.Frames(30);
    glm::vec3 at = walker->transform().position();
    EXPECT_GT(at.x, -2.6f);
    EXPECT_LT(at.x, -1.9f);
    EXPECT_GT(glm::length(agent->velocity()), 1.0f);
    // Yaw is counted from +Z toward +X, hence x before z in atan2: walking along +X gives 90
    // degrees. The tolerance lets the turn lag a little behind the velocity.
    EXPECT_NEAR(walker->transform().eulerAngles().y,
                glm::degrees(std::atan2(agent->velocity().x, agent->velocity().z)), 15.0f);

    // Switched off, it forgets its path and the object stays.
    agent->SetEnabled(false);
    h.Frames(10);
    EXPECT_EQ(walker->transform().position(), at);

    // The post moves away: once past the threshold it carves where it now stands.
    post->transform().SetPosition({0, 0, 6});
    // The obstacle notices its object's move only during a frame. Disabling it below takes effect
    // without one.
    h.Frame();
    h.engine().navigation().CalculatePath({-3, 0, 0}, {3, 0, 0}, path);
    EXPECT_NEAR(path.Length(), 6.0f, 0.01f);
    obstacle->SetEnabled(false);
    // This line runs through the post's new place at z = 6, so it is straight only if the disabled
    // obstacle gave its hole back.
    h.engine().navigation().CalculatePath({-3, 0, 6}, {3, 0, 6}, path);
    EXPECT_NEAR(path.Length(), 6.0f, 0.01f);
}

TEST_F(NavComponents, AgentMovedByOthersWalksOnFromWhereItWasPut) {
    GameObject* walker = GameObject::Create("walker");
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetDestination({5, 0, 0});
    h.Frames(5);
    // Set on the transform and not through the agent, which has to take over the new position and
    // still keep its goal.
    walker->transform().SetPosition({0, 0, 5});
    h.Frames(60);
    glm::vec3 at = walker->transform().position();
    // From (0, 0, 5) toward (5, 0, 0): both coordinates move toward the goal.
    EXPECT_GT(at.x, 0.5f);
    EXPECT_LT(at.z, 4.5f);
    // On the line from (0, 0, 5) to (5, 0, 0) x + z is 5 everywhere, so the sum measures how far
    // the walker strays from it.
    EXPECT_NEAR(at.x + at.z, 5.0f, 0.2f);  // near the straight line between them
}
