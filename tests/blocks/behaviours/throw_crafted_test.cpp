// "beThrow" and "catch" named directly by saved programs, and "throw", with
// any parameters: values that name nobody or are spoilt pass the block with a
// warning and move nothing; odd but readable ones run to an end with the
// actor held or on the ground, never hanging in the air or holding the run.
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/throw_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

// One saved block to run: the actor it belongs to, the block type and its raw parameters. The name
// becomes the test's suffix, so it must be unique in the list and made of letters, digits or
// underscores.
struct CraftedCase {
    const char* name;
    const char* entity;
    const char* type;
    ParamMap params;
};

class CraftedRefusedTest : public ThrowFixture,
                           public ::testing::WithParamInterface<CraftedCase> {};

// The fixture starts with the bird in the kid's hand, and a refused block must leave it there. The
// block still logs its start and stops one step later, so the rest of a program is not held up.
TEST_P(CraftedRefusedTest, PassesWithAWarningAndMovesNothing) {
    const CraftedCase& c = GetParam();
    const glm::vec3 birdAt = bird->transform().position();
    // Without this, a warning logged while the stage was set up could pass for the one expected
    // from the block.
    h.ClearLog();
    StartRun({{c.entity, {Program({Block("b", c.type, c.params)})}}});
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("1 start b@" + std::string(c.entity),
                                    "2 stop b@" + std::string(c.entity)));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, c.type));
    // Waits half a second more, so that a throw or catch begun late would show in the checks
    // below.
    Step(30);
    EXPECT_EQ(CarrierOf(bird), kid);
    // Exact equality is meant: the bird may not move even slightly.
    EXPECT_EQ(bird->transform().position(), birdAt);
    for (KActor* a : {kid, pal, bird}) EXPECT_TRUE(NoState(a)) << a->GetId();
    EXPECT_FALSE(HandsUp(pal));
}

// The spoilt values cover both kinds of target, an actor's id and a position, which needs three
// finite numbers. A catch refuses "0,5", although a scale block reads a decimal comma, and refuses
// "-1", while "0" is accepted further below.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CraftedRefusedTest,
    ::testing::Values(
        CraftedCase{"ThrowWithoutTarget", "kid", "throw", {}},
        CraftedCase{"ThrowAtASpoiltPosition", "kid", "throw", {{"TARGET", "(1.0, x, 0.0)"}}},
        CraftedCase{"ThrowAtAnEndlessPosition", "kid", "throw", {{"TARGET", "(0.0, inf, 0.0)"}}},
        CraftedCase{"NoParameters", "bird", "beThrow", {}},
        CraftedCase{"NoThrower", "bird", "beThrow", {{"TARGET", "pal"}}},
        CraftedCase{"NoTarget", "bird", "beThrow", {{"THROWER_ID", "kid"}}},
        CraftedCase{
            "UnknownTarget", "bird", "beThrow", {{"TARGET", "nobody"}, {"THROWER_ID", "kid"}}},
        CraftedCase{
            "UnknownThrower", "bird", "beThrow", {{"TARGET", "pal"}, {"THROWER_ID", "nobody"}}},
        CraftedCase{"EmptyThrower", "bird", "beThrow", {{"TARGET", "pal"}, {"THROWER_ID", ""}}},
        CraftedCase{"SpoiltPosition",
                    "bird",
                    "beThrow",
                    {{"TARGET", "(1.0, x, 0.0)"}, {"THROWER_ID", "kid"}}},
        CraftedCase{
            "ShortPosition", "bird", "beThrow", {{"TARGET", "(1.0, 2.0)"}, {"THROWER_ID", "kid"}}},
        CraftedCase{"EndlessPosition",
                    "bird",
                    "beThrow",
                    {{"TARGET", "(nan, 0.0, 0.0)"}, {"THROWER_ID", "kid"}}},
        CraftedCase{"CatchWithoutDuration", "pal", "catch", {}},
        CraftedCase{"CatchOfWords", "pal", "catch", {{"DURATION", "soon"}}},
        CraftedCase{"CatchWithAComma", "pal", "catch", {{"DURATION", "0,5"}}},
        CraftedCase{"NegativeCatch", "pal", "catch", {{"DURATION", "-1"}}},
        CraftedCase{"EndlessCatch", "pal", "catch", {{"DURATION", "inf"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs parameters that can be read but make an odd throw. These blocks may fail or succeed, but
// they have to end, and the actors have to come to rest.
class CraftedRunTest : public ThrowFixture {
  protected:
    void RunOn(const std::string& entity, const std::string& type, ParamMap params) {
        StartRun({{entity, {Program({Block("b", type, std::move(params))})}}});
    }
    // Held by someone, or standing on the ground.
    static bool Settled(KActor* actor) {
        // A carried actor counts at any height. For the others the height must be exactly 0, so a
        // landing has to put the actor on the ground and not merely near it.
        return CarrierOf(actor) || actor->transform().position().y == 0.0f;
    }
};

TEST_F(CraftedRunTest, ActorThrownAtItselfFailsAndStandsOnTheGround) {
    RunOn("bird", "beThrow", {{"TARGET", "bird"}, {"THROWER_ID", "kid"}});
    // The stop must come within 10 steps, far sooner than a flight takes: the throw fails at once
    // and is not flown. The kid has still let go of the bird, which is why it has no carrier
    // afterwards.
    EXPECT_GT(StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; }, 10), 0);
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(bird->transform().position().y, 0.0f);
    EXPECT_TRUE(NoState(bird));
}

TEST_F(CraftedRunTest, ActorThrownAtItsOwnCarrierEndsHeldOrOnTheGround) {
    RunOn("bird", "beThrow", {{"TARGET", "kid"}, {"THROWER_ID", "kid"}});
    // Whether the kid catches the bird again is left open; the test asks only that the block ends
    // and the bird is settled.
    EXPECT_GT(StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; }), 0);
    // Checking sooner would find the kid still busy with a turn, and NoState would fail for it.
    Step(90);  // the two closing turns of the kid, one after the other
    EXPECT_TRUE(Settled(bird));
    for (KActor* a : {kid, bird}) EXPECT_TRUE(NoState(a)) << a->GetId();
}

TEST_F(CraftedRunTest, ActorNobodyHoldsFliesFromWhereItStands) {
    RunOn("pal", "beThrow", {{"TARGET", "(0.0, 0.0, -3.0)"}, {"THROWER_ID", "kid"}});
    // More than 30 steps shows a real flight, not a jump straight to the target.
    EXPECT_GT(StepUntil([&] { return log->StopStep("beThrow", "pal") > 0; }), 30);
    EXPECT_LT(glm::distance(pal->transform().position(), glm::vec3(0, 0, -3)), 1e-3f);
    EXPECT_EQ(CarrierOf(bird), kid) << "the named thrower keeps what it holds";
    // The thrower's closing turn starts on the very step the flight ends, even though the kid
    // never held the pal.
    EXPECT_EQ(log->StartStep("rotate", "kid"), log->StopStep("beThrow", "pal"));
}

TEST_F(CraftedRunTest, ThrowerRemovedInFlightLeavesTheCatchAndNoTurns) {
    RunOn("bird", "beThrow", {{"TARGET", "pal"}, {"THROWER_ID", "kid"}});
    Step(10);
    // Step 10 is in mid-flight. From here on the bird has to finish without its thrower, and the
    // test asks nothing more of the kid.
    controller->RemoveKActor(*kid);
    EXPECT_GT(StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; }), 0);
    EXPECT_EQ(CarrierOf(bird), pal);
    Step(40);
    // The 40 steps before this give a closing turn time to start, so finding none means it was
    // left out and not just late.
    EXPECT_EQ(log->Find(true, "rotate", "pal"), nullptr);
    EXPECT_TRUE(NoState(pal));
}

class CraftedRemovalTest : public ThrowFixture,
                           public ::testing::WithParamInterface<const char*> {};

// Runs once with an actor as target and once with a position. The end is looked up in the log by
// the bird's id, so the removed actor itself is not needed, and it must come within 3 steps.
TEST_P(CraftedRemovalTest, ActorRemovedInFlightEndsItsBlock) {
    StartRun(
        {{"bird",
          {Program({Block("b", "beThrow", {{"TARGET", GetParam()}, {"THROWER_ID", "kid"}})})}}});
    Step(10);
    controller->RemoveKActor(*bird);
    EXPECT_GT(StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; }, 3), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, CraftedRemovalTest, ::testing::Values("pal", "(0.0, 0.0, -3.0)"));

// A catch and its timing. The expected length is the duration plus 0.01, and the stop comes 4
// steps after the duration's own steps: "1" gives 1.01 and 60 + 4 = 64, "0.5" gives 0.51 and 30 +
// 4 = 34.
struct CatchCase {
    const char* name;
    const char* entity;
    const char* duration;
    float expecting;
    // The task starts a step after the block, ends at the first tick past its
    // life time and is let go at the next.
    int stopStep;
};

class CraftedCatchTest : public ThrowFixture, public ::testing::WithParamInterface<CatchCase> {};

// The catch state must be there from the first step and gone by the stop. Hands are checked for
// the pal alone, since the crate has none; it must still hold the state for the full time.
TEST_P(CraftedCatchTest, HoldsCatchForItsDurationAndLowersTheHands) {
    const CatchCase& c = GetParam();
    KActor* catcher = controller->GetAllKActors().Find(c.entity);
    StartRun({{c.entity, {Program({Block("c", "catch", {{"DURATION", c.duration}})})}}});
    Step();
    EXPECT_FLOAT_EQ(log->Find(true, "catch", c.entity)->expected, c.expecting);
    EXPECT_TRUE(Holds(catcher, KActorState::CATCH));
    if (catcher == pal) EXPECT_TRUE(HandsUp(pal));
    EXPECT_EQ(StepUntil([&] { return log->StopStep("catch", c.entity) > 0; }), c.stopStep);
    EXPECT_TRUE(NoState(catcher));
    if (catcher == pal) EXPECT_FALSE(HandsUp(pal));
}

// A duration of zero is valid and still goes through a whole start and stop, ending at step 4.
INSTANTIATE_TEST_SUITE_P(Catchers, CraftedCatchTest,
                         ::testing::Values(CatchCase{"Humanoid", "pal", "1", 1.01f, 64},
                                           CatchCase{"PropWithoutHands", "crate", "0.5", 0.51f, 34},
                                           CatchCase{"NoTimeAtAll", "pal", "0", 0.01f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
