// When an obstacle component carves its object's new place: a move after a
// still frame at once, a move that goes on frame after frame only once the
// object has stood still for the still time.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_world.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ObstacleCarving : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("S", [](Scene&) {});
        h.LoadScene("S");
        NavGeometry ground;
        ground.AddGround({0, 0, 0}, 20.0f, 20.0f);
        ASSERT_TRUE(h.engine().navigation().Build(ground));
        post = GameObject::Create("post");
        post->AddComponent<NavMeshObstacle>()->radius = 0.5f;
        h.Frame();
    }

    // Whether the straight way along z = 0 is blocked by a carved post.
    bool Blocked() {
        NavPath path;
        h.engine().navigation().CalculatePath({-3, 0, 0}, {3, 0, 0}, path);
        return path.Length() > 6.05f;
    }

    void MoveBy(float dz) {
        glm::vec3 at = post->transform().position();
        post->transform().SetPosition({at.x, at.y, at.z + dz});
    }

    test::Harness h{kFrame};
    GameObject* post = nullptr;
};

TEST_F(ObstacleCarving, AMoveAfterAStillFrameIsCarvedAtOnce) {
    ASSERT_TRUE(Blocked());
    MoveBy(6.0f);
    h.Frame();
    EXPECT_FALSE(Blocked());
    h.Frame();  // still
    MoveBy(-6.0f);
    h.Frame();
    EXPECT_TRUE(Blocked());
}

TEST_F(ObstacleCarving, AMoveGoingOnIsCarvedOnceTheObjectStandsStill) {
    // Away along z, a little every frame: the first step is carved, the
    // rest wait while the post keeps moving.
    for (int i = 0; i < 60; ++i) {
        MoveBy(0.1f);
        h.Frame();
        ASSERT_TRUE(Blocked()) << "frame " << i;
    }
    // Standing at z = 6, it waits out the still time before it carves there.
    const int stillFrames = static_cast<int>(NavMeshObstacle::kStillTime / kFrame);
    h.Frames(stillFrames - 2);
    EXPECT_TRUE(Blocked());
    h.Frames(3);
    EXPECT_FALSE(Blocked());
}

}  // namespace
