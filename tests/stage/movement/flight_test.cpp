// Flights along Bezier arcs: their shape, time and heading, re-aiming, stops,
// and the goals on another actor.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/movement/bezier.h"
#include "stage/movement/k_actor_fly_component.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Compares by distance, so errors on several axes add up, and the limit itself already fails.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float within, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), within)
        << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

// Sums the straight pieces between samples. The stretch from the flight's start to the first
// sample is not included, and fewer than two samples give 0.
float ArcLength(const std::vector<glm::vec3>& samples) {
    float length = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) length += glm::distance(samples[i - 1], samples[i]);
    return length;
}

TEST(BezierTest, SamplesOfTheArc) {
    glm::vec3 start{0, 0, 0}, end{10, 0, 0};
    auto samples = Bezier::GetPath(start, end, 2.0f, 0.3f, 50);
    ASSERT_EQ(samples.size(), 50u);
    // The control point lies 0.3 of the way from start to end, raised by the height of 2.
    glm::vec3 control{3, 2, 0};
    struct Case {
        int index;
        float t;
    };
    // Sample i stands at t = (i + 1) / 50, so the start itself is not in the list and index 24 is
    // the middle. There the curve gives 0.5 x (3, 2, 0) + 0.25 x (10, 0, 0) = (4, 1, 0).
    for (Case c : {Case{0, 0.02f}, Case{24, 0.5f}, Case{48, 0.98f}}) {
        glm::vec3 expected =
            (1 - c.t) * (1 - c.t) * start + 2 * (1 - c.t) * c.t * control + c.t * c.t * end;
        ExpectNear(samples[c.index], expected, 1e-5f, "sample " + std::to_string(c.index));
    }
    // Compared exactly: the last sample must be the goal itself, without rounding error.
    EXPECT_EQ(samples.back(), end);
    EXPECT_TRUE(Bezier::GetPath(start, end, 2, 0.3f, 0).empty());
    EXPECT_TRUE(Bezier::GetPath(start, end, 2, 0.3f, -3).empty());
}

class FlightTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        bird = Place(BIRD_TEMPLATE, "bird", {0, 0, 0});
        h.Frame();
        fly = bird->GetFlyComponent();
    }
    // Counts calls instead of setting a flag, so a landing reported twice is noticed. The callback
    // holds the fixture's address and must not outlive the test.
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
    glm::vec3 At() const { return bird->transform().position(); }

    KActor* bird = nullptr;
    KActorFlyComponent* fly = nullptr;
    int calls = 0;
};

TEST_F(FlightTest, FliesTheArcInItsLengthOverTheSpeedAndTurns) {
    fly->FlyToPosition({10, 0, 0}, {0, 90, 0}, 0.0f, Count());
    // A time of 0 asks the component to work it out: the length of the sampled arc at 5 units per
    // second.
    float expected = ArcLength(Bezier::GetPath({0, 0, 0}, {10, 0, 0}, 2, 0.3f, 50)) / 5.0f;
    EXPECT_NEAR(fly->duration, expected, 1e-4f);
    EXPECT_TRUE(fly->IsFlying());
    h.Frame();  // the tweens start on the next frame
    float peak = 0.0f;
    int frames = 0;
    // Ends on the landing callback, or after 600 frames, ten seconds at 60 frames a second, so a
    // flight that never lands fails the check below instead of hanging.
    for (; frames < 600 && calls == 0; ++frames) {
        h.Frame();
        peak = std::max(peak, At().y);
        if (calls == 0) EXPECT_GT(fly->duration, -1e-3f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(frames / 60.0f, expected, 2.0f / 60.0f);
    EXPECT_NEAR(fly->duration, 0.0f, 2.0f / 60.0f);  // counted down to the end
    EXPECT_FALSE(fly->IsFlying());
    ExpectNear(At(), {10, 0, 0}, 1e-4f, "landed");
    EXPECT_GT(peak, 0.9f);  // the arc's top: 0.5 x 2 at the middle of the control's rise
    EXPECT_NEAR(bird->transform().eulerAngles().y, 90.0f, 0.01f);
    // Half a second more, to show that the callback does not run a second time.
    h.Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(FlightTest, ALandingFromAHeightArchesAboveTheStart) {
    bird->transform().SetPosition({0, 1.5f, 0});
    // An empty callback is allowed.
    fly->FlyToPosition({4, 0, 0}, {0, 0, 0}, 1.0f, {});
    EXPECT_EQ(fly->duration, 1.0f);  // a given time is kept
    // The control point at 2 above the higher end: t = 0.5 is 0.25 x 1.5 + 0.5 x 3.5.
    EXPECT_NEAR(fly->path[24].y, 2.125f, 1e-4f);
}

TEST_F(FlightTest, ReAimingKeepsTheFirstStartAndDropsWhatWasFlown) {
    KActor* box = Place(BOX_TEMPLATE, "box", {10, 0, 0});
    h.Frame();
    fly->FlyToTarget(box, Count());
    glm::vec3 goal = fly->GetTargetPosition(box);
    ExpectNear(goal, {10, 0.8f, 0}, 1e-4f, "the box's carrying point");
    h.Frame();
    while (At().x < 5.0f) h.Frame();
    // The box moves sideways while the bird is past the middle of its flight, so both the goal and
    // the remaining path have to change.
    box->transform().SetPosition({10, 0, 2});
    fly->UpdateTarget(box);
    ASSERT_FALSE(fly->path.empty());
    // The new arc is still built from the first start, not from the bird's present place, and then
    // cut to what lies ahead.
    EXPECT_EQ(fly->startPosition, glm::vec3(0, 0, 0));
    EXPECT_EQ(fly->path.back(), glm::vec3(10, 0.8f, 2));
    // On this arc x = 6t + 4t², which reaches 5 at t of about 0.6. Some 30 of the 50 samples are
    // then behind the bird and about 20 are left.
    EXPECT_LT(fly->path.size(), 40u);  // the samples behind it are gone
    EXPECT_GT(fly->path.front().x, 4.0f);
    // The time is worked out afresh from the remaining samples, not carried over from the first
    // flight.
    EXPECT_NEAR(fly->duration, ArcLength(fly->path) / 5.0f, 1e-4f);
    ASSERT_TRUE(h.RunUntil([&] { return calls > 0; }, 300));
    ExpectNear(At(), {10, 0.8f, 2}, 1e-3f, "in the moved point");
    EXPECT_EQ(calls, 1);
}

TEST_F(FlightTest, StopDropsToTheGroundWithoutACallback) {
    fly->FlyToPosition({6, 0, 0}, {0, 0, 0}, 0.0f, Count());
    h.Frames(20);
    // The bird must be clearly in the air, or the drop below would prove nothing.
    ASSERT_GT(At().y, 0.3f);
    // Taken before Stop, which changes the height but must keep x and z.
    glm::vec3 in = At();
    fly->Stop();
    ExpectNear(At(), {in.x, 0, in.z}, 1e-5f, "dropped");
    EXPECT_FALSE(fly->IsFlying());
    // Two seconds, longer than the whole flight would have taken, so a tween left running would
    // show as movement or as a call.
    h.Frames(120);
    EXPECT_EQ(calls, 0);
    ExpectNear(At(), {in.x, 0, in.z}, 1e-5f, "stays");
    fly->UpdateTarget(bird);  // not flying: nothing
    EXPECT_FALSE(fly->IsFlying());
}

TEST_F(FlightTest, BesideATargetWithoutCarryingPoint) {
    struct Case {
        glm::vec3 target;
        glm::vec3 goal;
        float yaw;
    };
    // The box's radius 0.4 (half its depth) and the bird's 0.25.
    const Case cases[] = {
        {{5, 0, 0}, {5 - 0.65f, 0, 0}, 160},  // to the right: its left side
        {{-5, 0, 0}, {-5 + 0.65f, 0, 0}, 200},
    };
    for (const Case& c : cases) {
        // Starting each case from the origin makes the chosen side depend on the target alone: a
        // box at x = 5 is met at 4.35, one at x = -5 at -4.35.
        bird->transform().SetPosition({0, 0, 0});
        KActor* box = Place(BOX_TEMPLATE, "box", c.target);
        // Without point configurations the box offers nothing to land in, so the goal becomes a
        // place beside it.
        box->kActorPointController->parentPointConfigs.clear();
        fly->FlyToTarget(box, Count());
        ExpectNear(fly->path.back(), c.goal, 1e-4f, "goal");
        EXPECT_EQ(fly->angle, glm::vec3(0, c.yaw, 0));
        // Ends the flight before its target is destroyed, so the next case starts with nothing in
        // progress.
        fly->Stop();
        engine::DestroyImmediate(box->gameObject());
    }
    // No target (one already gone reads as none): no flight.
    fly->FlyToTarget(nullptr, Count());
    EXPECT_FALSE(fly->IsFlying());
}

TEST_F(FlightTest, ATargetDestroyedDuringTheFlightIsNotReadAgain) {
    KActor* box = Place(BOX_TEMPLATE, "box", {4, 0, 0});
    h.Frame();
    fly->FlyToTarget(box, Count());
    h.Frames(10);
    // Made while the box still exists. After the destruction the raw pointer must not be used,
    // whereas the reference then yields null.
    engine::Ref<KActor> ref(box);
    engine::DestroyImmediate(box->gameObject());
    fly->UpdateTarget(ref.get());  // gone: the flight keeps its last goal
    // Losing the target does not cancel the flight: it still lands and reports it.
    ASSERT_TRUE(h.RunUntil([&] { return calls > 0; }, 300));
    ExpectNear(At(), {4, 0.8f, 0}, 1e-3f, "its last goal");
}

}  // namespace
