// "goTo" and "rotate" run from programs on a stage, step by step: walks to a
// position and to an actor, the turn of both actors at the end, a target lost
// during the walk, a broken walk and values a project file may spoil. Targets
// the actor may not walk to are in aimed_block_test.cpp.
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/blocks/throw_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Runs movement blocks on three actors and checks where they end, which way they face, which
// animation plays and whether a state is left behind. Go gives one actor the walk and the other
// two empty programs, then starts the run; the tests step on and read the logged lines, whose
// numbers count steps from that start, sixty to a second. StepUntilLines runs to the next line, so
// lines already seen are cleared with Take first. The kid starts as far from pal as from the point
// (3, 0, -2): 6.32 units, or 3.72 seconds of walking.
class GoToTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        pal = Create("KBody", "pal", {3, 0, 2});
        bird = Create("Bird", "bird", {0, 0, 6});
        Step();
    }
    // The walker's program and an empty one for the others, which receive turns.
    void Go(KActor* actor, const std::string& target) {
        std::vector<HeartStruct::CompiledEntity> actors;
        for (KActor* a : {kid, pal, bird})
            actors.push_back(
                {a->GetId(),
                 {a == actor ? Program({Block("g", "goTo", {{"TARGET", target}})}) : Program({})}});
        StartRun(std::move(actors));
    }
    static std::string Trigger(KActor* a) { return a->animator->GetCurrentTrigger(); }
    // Drops the height, so that distances and directions are compared on the ground plane only.
    static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    // The actor stands turned by yaw degrees about the vertical.
    static bool HasYaw(KActor* a, float yaw) {
        glm::quat want = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6
        // degrees.
        return std::abs(glm::dot(a->transform().rotation(), want)) > 0.9999f;
    }

    KActor* kid = nullptr;
    KActor* pal = nullptr;
    KActor* bird = nullptr;
};

TEST_F(GoToTest, WalkToAPositionEndsThereFacingTheCamera) {
    Go(kid, "(3.0, 0.0, -2.0)");
    Step();
    // 6.32 units at 1.7 a second, and the closing turn's margin.
    EXPECT_THAT(Take(), ElementsAre(StartsWith("1 start g@kid expecting 4.52")));
    Step(2);
    EXPECT_EQ(Trigger(kid), "walk");
    EXPECT_FALSE(KActorStateExtends::isEmptyState(kid));
    const int end = StepUntilLines();
    EXPECT_THAT(lines, ElementsAre(StartsWith(std::to_string(end) + " stop g@kid")));
    // 3.72 seconds of walking are about 223 steps, so 180 leaves room and still rules out a leap
    // to the goal.
    EXPECT_GT(end, 180) << "walking takes its time";
    EXPECT_LT(glm::distance(Flat(kid->transform().position()), glm::vec3(3, 0, -2)), 0.2f);
    // The height is dropped before comparing. From (3, 0, -2) the direction is (-3, 0, -8), and a
    // dot product of 0.999 allows about 2.6 degrees.
    glm::vec3 toCamera = Flat(glm::vec3(0, 2, -10) - kid->transform().position());
    EXPECT_GT(glm::dot(glm::normalize(toCamera), glm::normalize(Flat(kid->transform().forward()))),
              0.999f);
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

TEST_F(GoToTest, CarriedActorIsSetDownAndWalksFromThere) {
    // The bird is hung on the kid's carrying point directly. After one step it must name the kid
    // as its carrier, or the rest would test nothing.
    bird->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
    Step();
    ASSERT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), kid);
    Go(bird, "(3.0, 0.0, -2.0)");
    Step();
    // The link has two ends, the bird's carrier and the kid's carried actor, and both must be
    // cleared.
    EXPECT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), nullptr);
    EXPECT_EQ(kid->kActorPointController->childActorInfo.kActor.get(), nullptr);
    EXPECT_NEAR(bird->transform().position().y, 0.0f, 0.05f) << "on the ground";
    Take();
    EXPECT_GT(StepUntilLines(), 0);
    EXPECT_LT(glm::distance(Flat(bird->transform().position()), glm::vec3(3, 0, -2)), 0.2f);
}

// The yaws and the sent angle belong together: the target ends at 360 minus walkerYaw, so with 160
// it ends at 200, which is the same direction as the sent -160.
struct MeetCase {
    const char* name;
    const char* walker;
    const char* target;
    float walkerYaw;    // where the walker ends turned
    const char* angle;  // the "ANGLE" the target receives
};

class GoToMeetTest : public GoToTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(GoToMeetTest, WalkerEndsBesideItsTargetAndBothTurn) {
    const MeetCase& c = GetParam();
    KActor* walker = controller->GetAllKActors().Find(c.walker);
    KActor* target = controller->GetAllKActors().Find(c.target);
    // The logged lines show no inputs, so a second log listens on the event bus to read the angle
    // sent to the target. It has to listen before the run starts.
    auto blocks = std::make_shared<BlockLog>(step);  // with the blocks' inputs
    blocks->ListenTo(context.eventBus);
    Go(walker, c.target);
    Step();
    // The two stand 6.32 units apart.
    EXPECT_THAT(Take(),
                ElementsAre(StartsWith(std::string("1 start g@") + c.walker + " expecting 4.52")));
    const int arrived = StepUntilLines();
    ASSERT_GT(arrived, 0);
    // The target's turn starts as the walker's does; the walker's block ends with its turn.
    EXPECT_THAT(lines, ElementsAre(StartsWith(std::to_string(arrived) + " start ")));
    EXPECT_THAT(lines[0], ::testing::EndsWith(std::string("@") + c.target));
    EXPECT_LT(glm::distance(walker->transform().position(), target->transform().position()), 1.5f);
    // The turn takes one second, 60 steps; ten more let both blocks finish.
    Step(70);
    EXPECT_TRUE(HasYaw(walker, c.walkerYaw));
    EXPECT_TRUE(HasYaw(target, 360.0f - c.walkerYaw));
    const BlockEntry* turn = blocks->Find(true, "rotate", c.target);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->params, ParamMap({{"ANGLE", c.angle}, {"DURATION", "1"}}));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(walker));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(target));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, GoToMeetTest,
    ::testing::Values(MeetCase{"TargetOnTheRight", "kid", "pal", 160.0f, "(0.0, -160.0, 0.0)"},
                      MeetCase{"TargetOnTheLeft", "pal", "kid", 200.0f, "(0.0, -200.0, 0.0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoToTest, TargetHiddenDuringTheWalkStopsItAndTheBlockEndsWithTheFailureReaction) {
    StartRun({{"kid",
               {Program({Block("g", "goTo", {{"TARGET", "pal"}}),
                         Block("n", "goTo", {{"TARGET", "(3.0, 0.0, -2.0)"}})})}}});
    Step(40);
    Take();
    // At step 40 the kid is about 1.1 units into its walk, so the target is lost well before
    // arrival.
    pal->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Trigger(kid), "failure");
    const glm::vec3 stopped = kid->transform().position();
    Step(30);
    EXPECT_LT(glm::distance(kid->transform().position(), stopped), 0.05f) << "the walk has stopped";
    EXPECT_TRUE(Take().empty()) << "the reaction is still playing";
    const int end = StepUntilLines();
    // The reaction begins at step 41 and lasts over a second. Only then does g end, and n starts
    // in the same step.
    EXPECT_GT(end, 41 + 60);
    EXPECT_THAT(lines, ElementsAre(std::to_string(end) + " stop g@kid",
                                   StartsWith(std::to_string(end) + " start n@kid")));
    // From where it stopped the kid has over five units to go, more than three seconds, so after
    // 120 steps it is still on its way.
    Step(120);
    EXPECT_EQ(Trigger(kid), "walk") << "nothing of the reaction is left to reset the next walk";
}

// The reaction would run out near step 131. At step 200 the new walk is still under way, so a late
// reset by the older block would show as a wrong trigger or a missing state.
TEST_F(GoToTest, ANewerActionDuringTheFailureReactionIsLeftAlone) {
    Go(kid, "pal");
    Step(40);
    pal->gameObject()->SetActive(false);
    Step(10);
    ASSERT_EQ(Trigger(kid), "failure");
    manager.AddDynamicBlocks("kid", {Block("n", "goTo", {{"TARGET", "(3.0, 0.0, -2.0)"}})});
    Step(150);
    EXPECT_EQ(Trigger(kid), "walk");
    EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::GO_TO, false));
}

TEST_F(GoToTest, BrokenWalkStopsAtOnceAndTheBlockEndsAtTheNextTick) {
    Go(kid, "(3.0, 0.0, 0.0)");
    Step(40);
    Take();
    // Adding a state of the same kind breaks the walk's own. The returned info identifies this one
    // state, so the last check proves that the broken walk did not take its successor away when it
    // ended.
    KActorStateInfoPtr next = KActorStateExtends::AddState(kid, KActorState::GO_TO);
    Step();
    EXPECT_THAT(Take(), ElementsAre("41 stop g@kid"));
    const glm::vec3 stopped = kid->transform().position();
    Step(30);
    EXPECT_LT(glm::distance(kid->transform().position(), stopped), 0.05f);
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_TRUE(KActorStateExtends::HasState(kid, next));
}

TEST_F(GoToTest, SpoiltValuesPassTheBlockWithAnError) {
    struct Spoilt {
        const char* type;
        ParamMap params;
    };
    // Two cases spoil a target, two an angle and two a duration: a missing component, values that
    // are no finite number, a comma for the decimal point and a negative length.
    const Spoilt cases[] = {
        {"goTo", {{"TARGET", "(1.0, 2.0)"}}},
        {"goTo", {{"TARGET", "(nan, 0, 0)"}}},
        {"rotate", {{"ANGLE", "(0, x, 0)"}, {"DURATION", "1"}}},
        {"rotate", {{"ANGLE", "(0, inf, 0)"}, {"DURATION", "1"}}},
        {"rotate", {{"ANGLE", "(0, 90, 0)"}, {"DURATION", "1,5"}}},
        {"rotate", {{"ANGLE", "(0, 90, 0)"}, {"DURATION", "-1"}}},
    };
    for (const Spoilt& c : cases) {
        SCOPED_TRACE(c.params.begin()->second);
        manager.Stop();
        // Each round needs its own empty log, or an earlier case's error would satisfy the check.
        h.ClearLog();
        const glm::vec3 position = kid->transform().position();
        const glm::quat rotation = kid->transform().rotation();
        StartRun({{"kid", {Program({Block("b", c.type, c.params)})}}});
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("2 stop b@kid"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, ""));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
        Step(30);
        // Compared exactly, since a refused block must not move the actor at all.
        EXPECT_EQ(kid->transform().position(), position);
        EXPECT_EQ(kid->transform().rotation(), rotation);
    }
}

TEST_F(GoToTest, RotateTurnsInItsDurationAndEndsWithTheTurn) {
    StartRun({{"kid",
               {Program({Block("r", "rotate",
                               {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "0.5"}})})}}});
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start r@kid"));
    const int end = StepUntilLines();
    // Half a second is 30 steps; up to three more go to starting and ending.
    EXPECT_GE(end, 30);
    EXPECT_LE(end, 33);
    EXPECT_TRUE(HasYaw(kid, 90.0f));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

TEST_F(GoToTest, RotateSentToAHiddenActorPassesWithoutTurningIt) {
    pal->gameObject()->SetActive(false);
    const glm::quat rotation = pal->transform().rotation();
    StartRun({{"pal",
               {Program({Block("r", "rotate",
                               {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "0.5"}})})}}});
    Step(2);
    EXPECT_THAT(Take(), ElementsAre(StartsWith("1 start r@pal"), "2 stop r@pal"));
    // Shown again for 60 steps, twice the turn's length, so a turn merely held back would come to
    // light.
    pal->gameObject()->SetActive(true);
    Step(60);
    EXPECT_EQ(pal->transform().rotation(), rotation);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(pal));
}

TEST_F(GoToTest, RotateBrokenByANewerTurnStopsTurning) {
    StartRun(
        {{"kid",
          {Program({Block("r", "rotate", {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "2"}})})}}});
    Step(30);
    // The look's target lies straight towards negative z from the kid, which is yaw 180. The
    // broken turn was heading for 90, so the final yaw tells which of the two won.
    manager.AddDynamicBlocks("kid", {Block("l", "lookAt", {{"TARGET", "(-3.0, 0.0, -5.0)"}})});
    Step(2);
    EXPECT_FALSE(KActorStateExtends::HasState(kid, KActorState::ROTATE, false));
    EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::LOOK_AT, false));
    Step(150);  // past the end of both turns
    EXPECT_TRUE(HasYaw(kid, 180.0f)) << "facing what it looked at, not the broken turn's angle";
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

TEST_F(GoToTest, RotateWhoseLifeTimeRunsOutFirstEndsTurnedAndLeavesTheNextTurnAlone) {
    StartRun({{"kid",
               {Program({Block("r", "rotate", {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "3"}}),
                         Block("l", "lookAt", {{"TARGET", "(-3.0, 0.0, -5.0)"}})})}}});
    Step(3);
    Take();
    // 3.5 seconds outlast the duration of 3, though the turn itself has had only three steps. At
    // step 4 it is put at its final angle, and at step 5 the block ends.
    h.AdvanceWallClock(3.5);  // the app was paused: the wall clock ran on, game time did not
    Step();
    EXPECT_TRUE(HasYaw(kid, 90.0f)) << "the turn is complete when its block ends";
    EXPECT_EQ(StepUntilLines(), 5);
    EXPECT_THAT(lines, ElementsAre("5 stop r@kid", StartsWith("5 start l@kid")));
    // Step 205 lies past step 180, near which the first turn would have ended by game time, so
    // anything left of it would have pulled the yaw back towards 90.
    Step(200);
    EXPECT_TRUE(HasYaw(kid, 180.0f)) << "the look is not turned away afterwards";
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

}  // namespace
}  // namespace blocks_test
