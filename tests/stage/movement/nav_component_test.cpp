// Walks on the stage's navigation mesh: to a position, beside another actor,
// stuck, reset while starting, and the obstacles of a walker and what it carries.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_world.h"
#include "framework/core/timer_helper.h"
#include "stage/movement/k_actor_nav_component.h"
#include "tests/stage/stage_fixture.h"

namespace {

class NavComponentTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        TimerHelper::GetInstance();
        kid = Place(KBODY_TEMPLATE, "kid", {-4, 0, 0});
        h.Frame();
        nav = kid->GetKActorNavComponent();
    }
    // Frames until the walk calls back; the frame count, or -1 after maxFrames.
    int WalkFrames(int maxFrames = 900) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            h.Frame();
            if (calls > 0) return frame;
        }
        return -1;
    }
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
    static bool Carves(KActor* actor) {
        auto* obstacle = actor->GetComponent<engine::NavMeshObstacle>();
        return obstacle->enabled() && obstacle->carving();
    }
    glm::vec3 At(KActor* actor) const { return actor->transform().position(); }

    KActor* kid = nullptr;
    KActorNavComponent* nav = nullptr;
    int calls = 0;
};

TEST_F(NavComponentTest, WalkRoundAnActorToAPosition) {
    KActor* box = Place(BOX_TEMPLATE, "box", {0, 0, 0});
    h.Frame();
    nav->StartNavigate(glm::vec3(4, 0, 0), Count());
    EXPECT_FALSE(Carves(kid));
    EXPECT_FALSE(nav->IsNavAgentEnabled());  // one frame's wait first
    h.Frame();
    EXPECT_TRUE(nav->navConfig.isNavigatingPos);
    EXPECT_TRUE(nav->IsNavAgentEnabled());

    int frame = 0;
    for (; frame < 900 && calls == 0; ++frame) {
        h.Frame();
        glm::vec3 p = At(kid);
        // Never into the box: half its size 0.4, and the agent radius 0.25.
        bool inside = std::abs(p.x) < 0.64f && std::abs(p.z) < 0.64f;
        ASSERT_FALSE(inside) << "frame " << frame << " at " << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0.0f, 0.06f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_LT(glm::distance(At(kid), glm::vec3(4, 0, 0)), 0.16f);
    EXPECT_GT(frame, 8.0f / 1.7f * 60);  // no straight line through the box
    // Ended: agent off, the walker an obstacle again, the state cleared.
    EXPECT_FALSE(nav->IsNavAgentEnabled());
    EXPECT_TRUE(Carves(kid));
    EXPECT_TRUE(Carves(box));
    EXPECT_FALSE(nav->navConfig.isNavigatingPos);
    h.Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(NavComponentTest, WalkToItsOwnPositionEndsAtOnce) {
    nav->StartNavigate(At(kid), Count());
    EXPECT_EQ(WalkFrames(), 2);  // the start's wait, then the first frame with a path
}

TEST_F(NavComponentTest, UnreachablePositionEndsWhenTheWalkerStandsStill) {
    nav->StartNavigate(glm::vec3(40, 0, 0), Count());
    int frames = WalkFrames();
    // The frame of the start, then a first window of 0.3 s without moving.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 21);
    EXPECT_EQ(At(kid), glm::vec3(-4, 0, 0));
}

TEST_F(NavComponentTest, ResetDuringTheStartStopsEverythingSilently) {
    nav->StartNavigate(glm::vec3(4, 0, 0), Count());
    nav->ResetNavigateConfig();
    EXPECT_FALSE(nav->navWithPosCoroutine);
    EXPECT_TRUE(Carves(kid));
    h.Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(nav->IsNavAgentEnabled());
    EXPECT_EQ(At(kid), glm::vec3(-4, 0, 0));
}

TEST_F(NavComponentTest, WalkToAnActorEndsOnTheNearerSide) {
    struct Case {
        const char* what;
        glm::vec3 walker;
        glm::vec3 target;
        float side;  // -1 left, +1 right
    };
    const Case cases[] = {
        {"from the left", {-4, 0, 1}, {0, 0, 0}, -1},
        {"from the right", {4, 0, -1}, {0, 0, 0}, +1},
        {"straight ahead: equal ways, left", {2, 0, -4}, {2, 0, 0}, -1},
    };
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {0, 0, 0});
    for (const Case& c : cases) {
        calls = 0;
        bird->transform().SetPosition(c.target);
        kid->transform().SetPosition(c.walker);
        h.Frame();
        nav->StartNavigate(bird, Count());
        ASSERT_GT(WalkFrames(), 0) << c.what;
        // Bodies touching: the bird's radius 0.25 (half its depth) and the kid's 0.3. That
        // point lies on the edge of the bird's outline cut from the mesh, so the way ends
        // within a cell (0.1) of it, and the walker within its stopping distance of that.
        glm::vec3 goal = c.target + glm::vec3(c.side * 0.55f, 0, 0);
        EXPECT_LT(std::hypot(At(kid).x - goal.x, At(kid).z - goal.z), 0.25f) << c.what;
        EXPECT_GT((At(kid).x - c.target.x) * c.side, 0.5f) << c.what;
        EXPECT_LE(std::abs(At(kid).z - c.target.z), 0.15f) << c.what;
        // The bird never walked: it has no walking component, and counts as standing.
        EXPECT_EQ(bird->GetComponent<KActorNavComponent>(), nullptr);
    }
}

TEST_F(NavComponentTest, CarriedActorsStopBlockingWhileTheirCarrierWalks) {
    KActor* box = Place(BOX_TEMPLATE, "box", {0, 0, 0});
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {0, 0, 0});
    h.Frame();
    box->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
    bird->SetParent(box->kActorPointController->parentActorInfo.point->transform(), false);
    ASSERT_TRUE(Carves(box));  // carried, as its carrier is
    nav->StartNavigate(glm::vec3(4, 0, 0), Count());
    EXPECT_FALSE(Carves(kid));
    EXPECT_FALSE(Carves(box));
    EXPECT_FALSE(Carves(bird));
    EXPECT_GT(WalkFrames(), 0);
    EXPECT_LT(glm::distance(At(kid), glm::vec3(4, 0, 0)), 0.16f);
    EXPECT_TRUE(Carves(kid));
    EXPECT_TRUE(Carves(box));
    EXPECT_TRUE(Carves(bird));
}

TEST_F(NavComponentTest, TargetGoneDuringAWalkLeavesTheWalkUnderWay) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {2, 0, 0});
    h.Frame();
    nav->StartNavigate(bird, Count());
    h.Frames(20);
    engine::DestroyImmediate(bird->gameObject());
    // The agent walks on to the last side point it was given and stands there.
    h.Frames(300);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(nav->navConfig.isNavigatingTarget);
    EXPECT_NEAR(At(kid).x, 2.0f - 0.55f, 0.25f);
    glm::vec3 stood = At(kid);
    h.Frames(30);
    EXPECT_EQ(At(kid), stood);
    nav->ResetNavigateConfig();
    EXPECT_FALSE(nav->navConfig.isNavigatingTarget);
    EXPECT_EQ(calls, 0);
}

TEST_F(NavComponentTest, FollowsATargetThatWalksAway) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {0, 0, 2});
    h.Frame();
    KActorNavComponent* birdNav = bird->GetKActorNavComponent();
    int birdCalls = 0;
    birdNav->StartNavigate(glm::vec3(3, 0, 4), [&] { ++birdCalls; });
    nav->StartNavigate(bird, Count());
    ASSERT_GT(WalkFrames(1200), 0);
    EXPECT_EQ(birdCalls, 1);  // the bird arrived first
    glm::vec3 left = At(bird) - glm::vec3(0.55f, 0, 0);
    EXPECT_LT(std::hypot(At(kid).x - left.x, At(kid).z - left.z), 0.25f);
}

}  // namespace

namespace {

using engine::NavPathStatus;

TEST_F(NavComponentTest, SidePointChoiceByPathStatus) {
    constexpr auto C = NavPathStatus::Complete, P = NavPathStatus::Partial,
                   I = NavPathStatus::Invalid;
    const glm::vec3 left{-1, 0, 0}, right{1, 0, 0};
    const glm::vec3 leftEnd{-0.5f, 0, 0.5f}, rightEnd{0.5f, 0, 0.5f};  // last corners
    const glm::vec3 ownEnd{2, 0, 2};  // the end of the agent's own path
    struct Case {
        NavPathStatus l, r, own;
        float leftLength, rightLength;
        glm::vec3 expected;
    };
    // The walker stands at (-4, 0, 0): the left point is the nearer in a straight line.
    const Case cases[] = {
        {I, I, C, 0, 0, left},      // both invalid: the straight-line nearer one
        {I, I, I, 0, 0, ownEnd},    // ... unless the agent's own path is not complete
        {I, C, C, 0, 5, right},     // left invalid: right point when both complete
        {I, P, C, 0, 5, rightEnd},  // ... else the right path's last corner
        {I, C, I, 0, 5, rightEnd},
        {C, I, C, 5, 0, left},  // right invalid: the mirror image
        {P, I, C, 5, 0, leftEnd},
        {P, P, I, 3, 5, ownEnd},  // none complete: the agent's own path end
        {P, P, C, 6, 5, right},   // otherwise the shorter way ...
        {C, P, I, 5, 5, left},    // ... the left one on a tie
        {C, C, C, 4, 5, left},
    };
    nav->SetNavAgentEnabled(true);
    engine::NavMeshAgent* agent = nav->agent.get();
    for (const Case& c : cases) {
        agent->SetDestination(c.own == C ? ownEnd : glm::vec3(40, 0, 40));  // off the mesh: none
        ASSERT_EQ(agent->pathStatus(), c.own);
        glm::vec3 own = agent->pathEndPosition();
        nav->leftPath.status = c.l;
        nav->leftPath.corners = {At(kid), leftEnd};
        nav->rightPath.status = c.r;
        nav->rightPath.corners = {At(kid), rightEnd};
        glm::vec3 got = nav->GetPositionFromNavPath(c.leftLength, c.rightLength, left, right);
        glm::vec3 want = c.expected == ownEnd ? own : c.expected;
        EXPECT_EQ(got, want) << int(c.l) << int(c.r) << int(c.own) << " " << c.leftLength << "/"
                             << c.rightLength;
    }
}

}  // namespace

namespace {

TEST_F(NavComponentTest, BesideATargetThatWalksToAnActorItFollowsUntilThatWalkEnds) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {-4 + 0.55f, 0, 0});  // the kid at its left side
    KActor* box = Place(BOX_TEMPLATE, "box", {4, 0, 0});
    h.Frame();
    int birdCalls = 0;
    bird->GetKActorNavComponent()->StartNavigate(box, [&] { ++birdCalls; });
    nav->StartNavigate(bird, Count());
    // Within reach from the start, yet it does not end while the bird walks to the box.
    h.Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(At(kid).x, -3.0f);  // following
    ASSERT_TRUE(h.RunUntil([&] { return birdCalls > 0; }, 600));
    ASSERT_TRUE(h.RunUntil([&] { return calls > 0; }, 120));
    EXPECT_EQ(calls, 1);
    EXPECT_LT(At(kid).x, At(bird).x);
    EXPECT_LE(std::abs(At(kid).z - At(bird).z), 0.15f);
}

}  // namespace
