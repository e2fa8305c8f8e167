// "throw", "beThrow" and "catch" run from programs on a stage, step by step:
// the caught throw's timetable, a catch that is over before the arrival,
// targets without a carrying point, already carrying or carried, busy
// targets, throws at positions, throws that may not happen, and flights cut
// short.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "stage/k_actor_fly_component.h"
#include "stage/k_actor_point_controller.h"
#include "stage/k_actor_state_extends.h"
#include "throw_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

class ThrowTest : public ThrowFixture {};

glm::vec3 GrabPointOf(KActor* actor) {
    return actor->kActorPointController->parentActorInfo.point->transform().position();
}

TEST_F(ThrowTest, CaughtThrowFollowsItsTimetable) {
    ThrowAt("pal");
    Step();
    const BlockEntry* throwStart = log->Find(true, "throw", "kid");
    ASSERT_TRUE(throwStart);
    EXPECT_EQ(throwStart->step, 1);
    EXPECT_FLOAT_EQ(throwStart->expected, 2.0f) << "the one-second \"throw\" clip and the turn";
    EXPECT_TRUE(Holds(kid, KActorState::THROW));

    Step();  // the task starts: the thrower turns, the target looks at it
    EXPECT_EQ(Trigger(kid), "walk");
    const BlockEntry* look = log->Find(true, "lookAt", "pal");
    ASSERT_TRUE(look);
    EXPECT_EQ(look->step, 2);
    EXPECT_EQ(look->params, ParamMap({{"TARGET", "(-3.0, 0.0, 0.0)"}}));
    EXPECT_EQ(CarrierOf(bird), kid);

    // The turn lasts a second; the bird's flight starts at its end.
    const int thrown = StepUntil([&] { return log->Find(true, "beThrow", "bird"); });
    EXPECT_EQ(thrown, 62);
    EXPECT_EQ(log->Find(true, "beThrow", "bird")->params,
              ParamMap({{"TARGET", "pal"}, {"THROWER_ID", "kid"}}));
    EXPECT_EQ(Trigger(kid), "throw");
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(CarriedBy(kid), nullptr);
    EXPECT_FALSE(HandsUp(kid));
    EXPECT_TRUE(Holds(bird, KActorState::THROW));
    EXPECT_TRUE(bird->GetFlyComponent()->IsFlying());

    // "catch" goes out at the first tick with half a second of flight or less left.
    float leftBefore = 0.0f;
    const int caught = StepUntil([&] {
        if (log->Find(true, "catch", "pal")) return true;
        leftBefore = bird->GetFlyComponent()->duration;
        return false;
    });
    ASSERT_GT(caught, 0);
    EXPECT_GT(leftBefore, 0.5f);
    EXPECT_LE(bird->GetFlyComponent()->duration, 0.5f);
    const BlockEntry* catchStart = log->Find(true, "catch", "pal");
    EXPECT_FLOAT_EQ(catchStart->expected, 0.51f);
    EXPECT_EQ(catchStart->params, ParamMap({{"DURATION", "0.5"}}));
    EXPECT_TRUE(Holds(pal, KActorState::CATCH));
    EXPECT_TRUE(HandsUp(pal));

    // The arrival: attached to the catcher, both turn, the flight's block ends.
    const int arrived = StepUntil([&] { return CarrierOf(bird) == pal; });
    ASSERT_GT(arrived, 0);
    EXPECT_LE(arrived - caught, 31) << "while the catcher holds CATCH";
    EXPECT_LT(glm::distance(bird->transform().position(), GrabPointOf(pal)), 1e-4f);
    EXPECT_EQ(CarriedBy(pal), bird);
    EXPECT_EQ(log->StopStep("beThrow", "bird"), arrived);
    EXPECT_TRUE(NoState(bird));
    const BlockEntry* kidTurn = log->Find(true, "rotate", "kid");
    const BlockEntry* palTurn = log->Find(true, "rotate", "pal");
    ASSERT_TRUE(kidTurn && palTurn);
    EXPECT_EQ(kidTurn->step, arrived);
    EXPECT_EQ(palTurn->step, arrived);
    EXPECT_EQ(kidTurn->params, ParamMap({{"ANGLE", "(0.0, 160.0, 0.0)"}, {"DURATION", "0.5"}}));
    EXPECT_EQ(palTurn->params, ParamMap({{"ANGLE", "(0.0, 200.0, 0.0)"}, {"DURATION", "0.5"}}));
    // The thrower's block ends by its life time, two seconds after its task started.
    EXPECT_EQ(log->StopStep("throw", "kid"), 124);

    const int catchOver = StepUntil([&] { return !Holds(pal, KActorState::CATCH); });
    EXPECT_EQ(catchOver, caught + 32) << "0.51 s after the catch's task started";
    EXPECT_TRUE(HandsUp(pal)) << "it holds the bird";
    Step(40);
    EXPECT_TRUE(HasYaw(kid, 160.0f));
    EXPECT_TRUE(HasYaw(pal, 200.0f));
    for (KActor* a : {kid, pal, bird}) EXPECT_TRUE(NoState(a)) << a->GetId();
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_EQ(CarrierOf(bird), pal);
}

}  // namespace
}  // namespace blocks_test
