// "throw", "beThrow" and "catch" run from programs on a stage, step by step:
// the caught throw's timetable, a catch that is over before the arrival,
// targets without a carrying point, already carrying or carried, busy
// targets, throws at positions, throws that may not happen, and flights cut
// short.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/throw_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

// Plays throws one step at a time and compares the block log, the actors' states and their
// placement with step numbers counted from the start of the run. Sixty steps make a second, and
// StepUntil gives the step at which its condition came true. Control passes along a chain: the
// kid's "throw" turns it and sends "beThrow" to the bird, the flight sends "catch" to the target,
// and the arrival sends the closing "rotate" blocks. Changes to the stage, such as moving the pal
// or stacking actors, come before ThrowAt, while disturbances are timed against the flight or the
// catch.
class ThrowTest : public ThrowFixture {};

// The world position of the point that carried actors hang from. The point is dereferenced
// unchecked, so pass only an actor that still has its carrying point, not one that went through
// RemoveCarryingPoint.
glm::vec3 GrabPointOf(KActor* actor) {
    return actor->kActorPointController->parentActorInfo.point->transform().position();
}

// Follows one undisturbed throw from end to end. The order of the checks matters, since each reads
// the stage at the step the previous wait stopped at: block start at 1, task at 2, flight at 62,
// then catch, arrival and the end of CATCH.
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
    // The look is aimed at the point where the kid stands, written out as coordinates, and not at
    // the kid's id.
    EXPECT_EQ(look->params, ParamMap({{"TARGET", "(-3.0, 0.0, 0.0)"}}));
    EXPECT_EQ(CarrierOf(bird), kid);

    // The turn lasts a second; the bird's flight starts at its end.
    const int thrown = StepUntil([&] { return log->Find(true, "beThrow", "bird"); });
    // Step 1 starts the block, step 2 its task, and the one-second turn adds 60 steps: 2 + 60 =
    // 62.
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
    // The remaining flight time is saved only while no "catch" is logged, so leftBefore ends up
    // holding the value of the step before it went out. Together with the value after the wait it
    // brackets the half-second threshold from both sides.
    const int caught = StepUntil([&] {
        if (log->Find(true, "catch", "pal")) return true;
        leftBefore = bird->GetFlyComponent()->duration;
        return false;
    });
    ASSERT_GT(caught, 0);
    EXPECT_GT(leftBefore, 0.5f);
    EXPECT_LE(bird->GetFlyComponent()->duration, 0.5f);
    const BlockEntry* catchStart = log->Find(true, "catch", "pal");
    // The block lasts 0.01 s longer than the 0.5 s it is given as DURATION. That margin keeps
    // CATCH held until a bird with at most half a second left has landed.
    EXPECT_FLOAT_EQ(catchStart->expected, 0.51f);
    EXPECT_EQ(catchStart->params, ParamMap({{"DURATION", "0.5"}}));
    EXPECT_TRUE(Holds(pal, KActorState::CATCH));
    EXPECT_TRUE(HandsUp(pal));

    // The arrival: attached to the catcher, both turn, the flight's block ends.
    const int arrived = StepUntil([&] { return CarrierOf(bird) == pal; });
    ASSERT_GT(arrived, 0);
    // Half a second is 30 steps, and one more is allowed for the step in which the arrival is
    // handled.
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
    // Both angles lie 20 degrees to either side of 180, the yaw that faces the camera, so thrower
    // and catcher end up turned slightly apart from it in opposite directions.
    EXPECT_EQ(kidTurn->params, ParamMap({{"ANGLE", "(0.0, 160.0, 0.0)"}, {"DURATION", "0.5"}}));
    EXPECT_EQ(palTurn->params, ParamMap({{"ANGLE", "(0.0, 200.0, 0.0)"}, {"DURATION", "0.5"}}));
    // The thrower's block ends by its life time, two seconds after its task started.
    EXPECT_EQ(log->StopStep("throw", "kid"), 124);

    const int catchOver = StepUntil([&] { return !Holds(pal, KActorState::CATCH); });
    // One step passes before the catch's task starts, and 0.51 s is 30.6 steps, rounded up to 31:
    // 1 + 31 = 32.
    EXPECT_EQ(catchOver, caught + 32) << "0.51 s after the catch's task started";
    EXPECT_TRUE(HandsUp(pal)) << "it holds the bird";
    Step(40);
    EXPECT_TRUE(HasYaw(kid, 160.0f));
    EXPECT_TRUE(HasYaw(pal, 200.0f));
    for (KActor* a : {kid, pal, bird}) EXPECT_TRUE(NoState(a)) << a->GetId();
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_EQ(CarrierOf(bird), pal);
}

struct TurnCase {
    const char* name;
    glm::vec3 palAt;
    float kidYaw;
    float palYaw;
};

// The x coordinates decide the angles. The kid stands at x = -3: a pal at x = 3 gives the kid 160
// and the pal 200, a pal at x = -7 swaps them, and an equal x counts as the pal being on the
// right.
class ThrowTurnTest : public ThrowFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ThrowTurnTest, ThrowerAndCatcherTurnByWhoStandsFurtherRight) {
    const TurnCase& c = GetParam();
    pal->transform().SetPosition(c.palAt);
    ThrowAt("pal");
    ASSERT_GT(StepUntil([&] { return CarrierOf(bird) == pal; }), 0);
    Step(40);
    EXPECT_TRUE(HasYaw(kid, c.kidYaw));
    EXPECT_TRUE(HasYaw(pal, c.palYaw));
}

INSTANTIATE_TEST_SUITE_P(Sides, ThrowTurnTest,
                         ::testing::Values(TurnCase{"CatcherOnTheRight", {3, 0, 0}, 160.0f, 200.0f},
                                           TurnCase{"CatcherOnTheLeft", {-7, 0, 0}, 200.0f, 160.0f},
                                           TurnCase{"SameX", {-3, 0, 4}, 160.0f, 200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bird is already in the air when the catch breaks, so its flight still runs to the end. With
// nobody holding CATCH at the arrival it is not attached, and it ends on the ground near the pal.
TEST_F(ThrowTest, CatchBrokenBeforeTheArrivalDropsTheActorAndLowersTheHands) {
    ThrowAt("pal");
    ASSERT_GT(StepUntil([&] { return Holds(pal, KActorState::CATCH); }), 0);
    KActorStateExtends::AddState(pal, KActorState::GO_TO);  // a newer state takes the body
    EXPECT_FALSE(Holds(pal, KActorState::CATCH));
    EXPECT_FALSE(HandsUp(pal));
    const int ended = StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; });
    ASSERT_GT(ended, 0);
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(bird->transform().position().y, 0.0f) << "on the ground where it arrived";
    EXPECT_LT(glm::distance(bird->transform().position(), pal->transform().position()), 1.0f);
    EXPECT_TRUE(NoState(bird));
}

TEST_F(ThrowTest, TargetWithoutCarryingPointHasTheActorLandBesideIt) {
    RemoveCarryingPoint(pal);
    ThrowAt("pal");
    Step(70);
    // Step 70 lies eight steps into the flight, so this state is in place well before the landing.
    // The pal gets no "catch" here that could break it earlier, which leaves the landing itself as
    // the cause.
    KActorStateInfoPtr walk = KActorStateExtends::AddState(pal, KActorState::GO_TO);
    bool walkBroken = false;
    walk->onBreak = [&] { walkBroken = true; };
    const int ended = StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; });
    ASSERT_GT(ended, 0);
    EXPECT_TRUE(walkBroken) << "its Position states are broken";
    EXPECT_EQ(CarrierOf(bird), nullptr);
    const glm::vec3 p = bird->transform().position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(glm::distance(p, pal->transform().position()), 0.55f, 0.01f)
        << "beside it: the two radii apart";
    Step(40);
    EXPECT_THAT(log->StartedTypes(), ElementsAre("throw@kid", "beThrow@bird", "rotate@kid"))
        << "no look, no catch, and only the thrower turns";
    EXPECT_TRUE(HasYaw(kid, 160.0f));
}

// An actor carries one load at a time: the crate has to be released for the bird to take the
// carrying point, and it must come down to y = 0 instead of staying in the air.
TEST_F(ThrowTest, TargetAlreadyCarryingHasItsOldLoadSetDown) {
    Carry(pal, crate);
    Step();
    ThrowAt("pal");
    ASSERT_GT(StepUntil([&] { return CarrierOf(bird) == pal; }), 0);
    EXPECT_EQ(CarriedBy(pal), bird);
    EXPECT_EQ(CarrierOf(crate), nullptr);
    EXPECT_EQ(crate->transform().position().y, 0.0f) << "set down beside the catcher";
}

TEST_F(ThrowTest, CarriedTargetCatchesOnTopOfItsStack) {
    Carry(crate, pal);
    Step();
    ThrowAt("pal");
    ASSERT_GT(StepUntil([&] { return CarrierOf(bird) == pal; }), 0);
    EXPECT_EQ(CarrierOf(pal), crate);
    // The pal's carrying point is raised by the crate below it, so the flight has to end at the
    // point's present position and not at the height of a pal on the ground.
    EXPECT_LT(glm::distance(bird->transform().position(), GrabPointOf(pal)), 1e-4f);
}

TEST_F(ThrowTest, TargetBusyWaitingStillCatches) {
    std::vector<HeartStruct::CompiledEntity> actors;
    actors.push_back({"kid", {Program({Block("t", "throw", {{"TARGET", "pal"}})})}});
    actors.push_back({"pal", {Program({Block("w", "wait", {{"WAIT_TIME", "5"}})})}});
    actors.push_back({"bird", {Program({})}});
    StartRun(std::move(actors));
    ASSERT_GT(StepUntil([&] { return CarrierOf(bird) == pal; }), 0);
    EXPECT_EQ(log->StopStep("wait", "pal"), -1) << "the wait goes on";
    // Five seconds would end at about 5 * 60 + 4 = 304. A stop after 290 shows that the catch
    // neither broke the wait nor shortened it.
    EXPECT_GT(StepUntil([&] { return log->StopStep("wait", "pal") > 0; }), 290);
}

TEST_F(ThrowTest, TargetWalkingAwayIsFollowedUntilTheCatchAndCaughtWhereItStops) {
    ThrowAt("pal");
    ASSERT_EQ(StepUntil([&] { return Holds(bird, KActorState::THROW); }), 62);
    Step();
    const BlockData walk = Block("g", "goTo", {{"TARGET", "(6.0, 0.0, -2.0)"}});
    // The walk is added while the run is going and the bird is already flying, so the target moves
    // after the throw was aimed.
    manager.AddDynamicBlocks("pal", {walk});
    ASSERT_GT(StepUntil([&] { return Holds(pal, KActorState::CATCH); }), 0);
    EXPECT_FALSE(Holds(pal, KActorState::GO_TO)) << "the catch stops the walk";
    float lastGap = 0.0f;
    ASSERT_GT(StepUntil([&] {
                  if (CarrierOf(bird) == pal) return true;
                  // The gap is taken only while the bird is still loose. Once attached it sits on
                  // the point whatever the flight did, so a later reading would hide a flight that
                  // ended in the wrong place.
                  lastGap = glm::distance(bird->transform().position(), GrabPointOf(pal));
                  return false;
              }),
              0);
    EXPECT_LT(lastGap, 0.1f) << "the flight was re-aimed at where the catcher walked";
    EXPECT_GT(pal->transform().position().x, 3.3f) << "it had walked on meanwhile";
}

struct PositionCase {
    const char* name;
    const char* target;
    glm::vec3 position;
    const char* kidAngle;
};

// A target given as coordinates has nobody to look, catch or turn. The thrower still turns by the
// side of the landing point: x = 1 is right of its -3 and gives 160, x = -6.5 is left of it and
// gives 200.
class ThrowAtPositionTest : public ThrowFixture,
                            public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ThrowAtPositionTest, ActorLandsThereFacingTheCameraAndOnlyTheThrowerTurns) {
    const PositionCase& c = GetParam();
    ThrowAt(c.target);
    const int ended = StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; });
    ASSERT_GT(ended, 62);
    EXPECT_LT(glm::distance(bird->transform().position(), c.position), 1e-3f);
    EXPECT_TRUE(HasYaw(bird, 180.0f));
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_TRUE(NoState(bird));
    // The closing turn takes 0.5 s, or 30 steps, so 40 steps cover it and would also show a late
    // block or a bird that moves after landing.
    Step(40);
    EXPECT_THAT(log->StartedTypes(), ElementsAre("throw@kid", "beThrow@bird", "rotate@kid"));
    EXPECT_EQ(log->Find(true, "rotate", "kid")->params,
              ParamMap({{"ANGLE", c.kidAngle}, {"DURATION", "0.5"}}));
    EXPECT_LT(glm::distance(bird->transform().position(), c.position), 1e-3f) << "it stays";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ThrowAtPositionTest,
    ::testing::Values(
        PositionCase{"RightOfTheThrower", "(1.0, 0.0, -2.0)", {1, 0, -2}, "(0.0, 160.0, 0.0)"},
        PositionCase{
            "LeftOfTheThrower", "(-6.5, 0.0, 1.5)", {-6.5f, 0, 1.5f}, "(0.0, 200.0, 0.0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A prop has no "throw" clip: its task lasts exactly as long as its turn. The
// parameter is a slow frame's lead of the wall clock, on which the task's life
// time runs, over game time, on which the turn runs.
class PropThrowTest : public ThrowFixture, public ::testing::WithParamInterface<double> {};

TEST_P(PropThrowTest, APropThrowsWhetherItsTurnOrItsTaskEndsFirst) {
    Carry(crate, bird);
    Step();
    ASSERT_EQ(CarrierOf(bird), crate);
    std::vector<HeartStruct::CompiledEntity> actors;
    // Only the crate is given a block. The others run empty programs, so the "beThrow" that
    // reaches the bird can only have been sent by the throw.
    for (KActor* a : {kid, pal, bird, crate})
        actors.push_back(
            {a->GetId(),
             {a == crate ? Program({Block("t", "throw", {{"TARGET", "pal"}})}) : Program({})}});
    StartRun(std::move(actors));
    Step(3);
    // By step 3 the task is running. A lead of 1.5 s uses up its one-second life time at once
    // while the turn has hardly begun, and the bird must be sent all the same. With 0.0 the two
    // end together.
    h.AdvanceWallClock(GetParam());
    EXPECT_GT(StepUntil([&] { return log->Find(true, "beThrow", "bird") != nullptr; }), 0);
    EXPECT_GT(StepUntil([&] { return CarrierOf(bird) == pal; }), 0) << "caught";
}

INSTANTIATE_TEST_SUITE_P(Frames, PropThrowTest, ::testing::Values(0.0, 1.5), [](const auto& info) {
    return std::string(info.param > 0 ? "AfterASlowFrame" : "Steady");
});

TEST_F(ThrowTest, ShortFlightSendsTheCatchAtItsFirstTickAndIsStillCaught) {
    // This puts the pal 1.2 from the kid, near enough for the whole flight to take less than the
    // half second at which "catch" is due.
    pal->transform().SetPosition({-1.8f, 0, 0});
    ThrowAt("pal");
    ASSERT_EQ(StepUntil([&] { return log->Find(true, "beThrow", "bird"); }), 62);
    ASSERT_LT(bird->GetFlyComponent()->duration, 0.5f);
    // The task starts at the next tick; its first tick after that sends "catch".
    EXPECT_EQ(StepUntil([&] { return log->Find(true, "catch", "pal"); }), 64);
    const int arrived = StepUntil([&] { return CarrierOf(bird) == pal; }, 40);
    ASSERT_GT(arrived, 0);
    // The thrower's closing turn breaks its throw before the life time runs out;
    // the throw's script reports its end once the turn's script above it is done.
    EXPECT_EQ(log->StartStep("rotate", "kid"), arrived);
    EXPECT_FALSE(Holds(kid, KActorState::THROW));
    const int throwOver = StepUntil([&] { return log->StopStep("throw", "kid") > 0; });
    ASSERT_GT(log->StopStep("rotate", "kid"), arrived);
    EXPECT_GE(throwOver, log->StopStep("rotate", "kid"));
    EXPECT_LT(throwOver, 124);
}

}  // namespace
}  // namespace blocks_test
