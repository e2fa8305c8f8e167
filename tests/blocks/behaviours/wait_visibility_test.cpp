// "wait" and "visibility" run from programs on a stage, step by step: how long
// each holds its script, the states they hold, what the actor shows, and the
// values from a project file that they refuse.
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/actor/k_actor_visibility_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs single "wait" and "visibility" blocks, or short programs of them, and compares the
// journal's start and stop lines with the exact step they should come in. RunOne or DebugSingle
// starts the run and sets the step count anew, Step moves it on, and Take hands over the lines
// gathered since the last call, so a test takes the start line before it waits for the stop. Sixty
// steps make a second, and a block that lasts s seconds stops at step 60 * s + 4. States,
// visibility and the KActorVisibilityComponent on the actor are checked between those steps.
class WaitVisibilityTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        crate = Create("Box", "crate", {0, 0, 0});
        Step();
    }
    void RunOne(KActor* actor, const BlockData& block) {
        StartRun({{actor->GetId(), {Program({block})}}});
    }
    // Asks for visibility in the hierarchy, so an actor that is active itself still counts as
    // hidden when the actor carrying it is hidden.
    static bool Shown(KActor* a) { return a->gameObject()->activeInHierarchy(); }
    static bool HasComponent(KActor* a) {
        return a->gameObject()->GetComponent<KActorVisibilityComponent>() != nullptr;
    }
    // Steps until the journal has lines; the lines of that step.
    std::vector<std::string> StepUntilLines(int maxSteps = 600) {
        std::vector<std::string> lines;
        // The limit ends the loop if no line ever comes. The result is then empty, and the
        // caller's ElementsAre fails instead of the test hanging.
        for (int i = 0; i < maxSteps && lines.empty(); ++i) {
            Step();
            lines = Take();
        }
        return lines;
    }
    static BlockData Wait(const std::string& time) {
        return Block("w", "wait", {{"WAIT_TIME", time}});
    }
    static BlockData Visible(const std::string& visible) {
        return Block("v", "visibility", {{"VISIBLE", visible}});
    }

    KActor* kid = nullptr;
    KActor* crate = nullptr;
};

// The expecting text is glued to the start line, so it begins with a space. A debug run of one
// block adds 0.7 s to the wait: 2.7 s is 162 steps, which gives 166. "None" announces -1 but is a
// real option, which still holds WAIT and stops at 4 as a wait of zero seconds.
struct WaitCase {
    const char* option;
    bool single;  // a debug run of the one block
    const char* expecting;
    int stopStep;  // the life time in steps, plus the step of the end and the one after
};

class WaitTimesTest : public WaitVisibilityTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimesTest, HoldsTheScriptForTheOptionsSeconds) {
    const WaitCase& c = GetParam();
    if (c.single)
        DebugSingle("kid", Wait(c.option));
    else
        RunOne(kid, Wait(c.option));
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::string("1 start w@kid") + c.expecting));
    Step();
    // WAIT is checked at the second step because the task, which holds the state, starts one step
    // after the block.
    EXPECT_TRUE(Holds(kid, KActorState::WAIT));
    EXPECT_THAT(StepUntilLines(), ElementsAre(std::to_string(c.stopStep) + " stop w@kid"));
    EXPECT_FALSE(Holds(kid, KActorState::WAIT));
}

INSTANTIATE_TEST_SUITE_P(Options, WaitTimesTest,
                         ::testing::Values(WaitCase{"Two", false, " expecting 2", 124},
                                           WaitCase{"two", false, " expecting 2", 124},
                                           WaitCase{"2", false, " expecting 2", 124},
                                           WaitCase{"Two", true, " expecting 2.7", 166},
                                           WaitCase{"Four", false, " expecting 4", 244},
                                           WaitCase{"None", false, " expecting -1", 4}));

TEST_F(WaitVisibilityTest, HiddenActorWaitsItsFullTime) {
    kid->gameObject()->SetActive(false);
    RunOne(kid, Wait("One"));
    Step();
    Take();
    // The same step as for a one-second wait of a visible actor: 60 + 4. Being inactive must not
    // halt the count.
    EXPECT_THAT(StepUntilLines(), ElementsAre("64 stop w@kid"));
}

TEST_F(WaitVisibilityTest, BreakingTheWaitStateLeavesTheScriptWaiting) {
    RunOne(kid, Wait("One"));
    Step(2);
    Take();
    KActorStateExtends::BreakState(kid, KActorStateType::Body);
    // The script waits on the task's time and not on the state, so losing the state, or having
    // another WAIT put in its place, leaves the stop at step 64.
    KActorStateExtends::AddState(kid, KActorState::WAIT);  // breaks the block's own record
    EXPECT_THAT(StepUntilLines(), ElementsAre("64 stop w@kid"));
}

// Values a project file may hold that are none of the block's options: the
// block passes without effect at the next step, and the error is logged.
TEST_F(WaitVisibilityTest, ValuesThatAreNoOptionPassTheBlockAndAreLogged) {
    const BlockData blocks[] = {
        Wait("Five"),
        Wait(""),
        Wait("7"),
        Wait("2.0"),
        Wait(" 2"),
        Wait("1e9"),
        Block("w", "wait"),
        Visible("yes"),
        Visible("1"),
        Visible(""),
        Block("v", "visibility"),
    };
    for (const BlockData& block : blocks) {
        // A block without parameters has no first entry to read, so the trace tests for that
        // before it dereferences begin(). It also tells a missing value from an empty one when a
        // case fails.
        SCOPED_TRACE(block.type + " " +
                     (block.blockParams.begin() == block.blockParams.end()
                          ? "(missing)"
                          : block.blockParams.begin()->second));
        // The run is stopped and the log cleared for each value, so that an error logged for an
        // earlier one cannot satisfy the check for this one.
        manager.Stop();
        h.ClearLog();
        RunOne(kid, block);
        Step(2);
        // There is no start line at all, only the stop. This sets a refused value apart from a
        // valid one with nothing to do, which logs its start at step 1 before it stops at step 2.
        EXPECT_THAT(Take(), ElementsAre("2 stop " + block.id + "@kid"));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
        EXPECT_FALSE(HasComponent(kid));
        EXPECT_TRUE(Shown(kid));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, ""));
    }
}

TEST_F(WaitVisibilityTest, HideLastsTheEffectThenTheActorIsGoneAndTheComponentWithIt) {
    RunOne(kid, Visible("false"));
    Step();
    std::vector<std::string> started = Take();
    ASSERT_THAT(started, ElementsAre(HasSubstr("1 start v@kid expecting")));
    EXPECT_TRUE(Holds(kid, KActorState::HIDE));
    EXPECT_TRUE(HasComponent(kid));
    EXPECT_THAT(StepUntilLines(), ElementsAre(HasSubstr("stop v@kid")));
    EXPECT_FALSE(Shown(kid));
    // The component and the HIDE state are looked at one step after the stop line, the point by
    // which the finished task has cleaned up. The actor itself is already out of sight at the
    // stop.
    Step();
    EXPECT_FALSE(HasComponent(kid));
    EXPECT_FALSE(Holds(kid, KActorState::HIDE));
}

TEST_F(WaitVisibilityTest, ShowBringsAHiddenActorBackWithTheShowTrigger) {
    kid->gameObject()->SetActive(false);
    // Capital letters are accepted: "TRUE" works like "true".
    RunOne(kid, Visible("TRUE"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start v@kid expecting 1"));
    EXPECT_TRUE(Holds(kid, KActorState::SHOW));
    EXPECT_THAT(StepUntilLines(), ElementsAre("64 stop v@kid"));
    EXPECT_TRUE(Shown(kid));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "show");
}

TEST_F(WaitVisibilityTest, AnActorWithoutAShowClipTakesTheEffectsTime) {
    // The new controller has an idle state and nothing named "show", so there is no clip to take a
    // length from. The check that follows makes sure the text was parsed, as a missing controller
    // would test something else.
    crate->animator->GetMainAnimator()->SetController(engine::AnimatorController::Parse(
        R"({"layers":[{"name":"Base Layer","entry":"idle","states":[{"name":"idle"}]}]})", "NoShow",
        nullptr));
    ASSERT_NE(crate->animator->GetMainAnimator()->controller(), nullptr);
    crate->gameObject()->SetActive(false);
    RunOne(crate, Visible("TRUE"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start v@crate expecting 0.8"));
    // 0.8 s of the effect where the kid's one-second clip took it to step 64.
    EXPECT_THAT(StepUntilLines(), ElementsAre(HasSubstr("stop v@crate")));
    // 0.8 s is 48 steps, which puts the stop at about 48 + 4 = 52. The range leaves room for
    // rounding but stays well below the 64 of a one-second clip.
    EXPECT_GE(step, 50);
    EXPECT_LE(step, 53);
    EXPECT_TRUE(Shown(crate));
}

struct NothingCase {
    const char* name;
    const char* visible;
    bool hideFirst;
    bool byCarrier;  // hidden through the actor that carries it
};

class NothingToDoTest : public WaitVisibilityTest,
                        public ::testing::WithParamInterface<NothingCase> {};

// Hiding a hidden actor and showing a shown one log a start without an expected time and stop a
// step later. Hidden through its carrier counts as hidden here, although the kid's own object is
// active.
TEST_P(NothingToDoTest, BlockPassesAtTheNextStepWithoutEffect) {
    const NothingCase& c = GetParam();
    if (c.byCarrier) {
        kid->SetParent(crate->kActorPointController->parentActorInfo.point->transform(), false);
        Step();
        crate->gameObject()->SetActive(false);
    } else if (c.hideFirst) {
        kid->gameObject()->SetActive(false);
    }
    RunOne(kid, Visible(c.visible));
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("1 start v@kid", "2 stop v@kid"));
    EXPECT_FALSE(HasComponent(kid));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToDoTest,
                         ::testing::Values(NothingCase{"HideHidden", "false", true, false},
                                           NothingCase{"HideHiddenByCarrier", "false", false, true},
                                           NothingCase{"ShowShown", "true", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a normal run this block would pass at step 2. A debug run of the single block plays the
// effect anyway, and unlike "wait" it gets no extra 0.7 s: one second expected, stop at 64.
TEST_F(WaitVisibilityTest, ShowOfAShownActorReplaysInASingleBlockDebugRun) {
    DebugSingle("kid", Visible("true"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start v@kid expecting 1"));
    EXPECT_TRUE(HasComponent(kid));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "show");
    EXPECT_THAT(StepUntilLines(), ElementsAre("64 stop v@kid"));
    EXPECT_TRUE(Shown(kid));
}

TEST_F(WaitVisibilityTest, ShowOfAnActorHiddenByItsCarrierHidesItFirstThenShowsIt) {
    kid->SetParent(crate->kActorPointController->parentActorInfo.point->transform(), false);
    Step();
    crate->gameObject()->SetActive(false);
    RunOne(kid, Visible("true"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start v@kid expecting 1"));
    EXPECT_TRUE(HasComponent(kid));
    EXPECT_THAT(StepUntilLines(), ElementsAre("64 stop v@kid"));
    // Activating the kid alone would not be enough, since an object under an inactive parent stays
    // inactive in the hierarchy. It has to leave the crate, which this test never shows again.
    EXPECT_TRUE(Shown(kid)) << "out of its hidden carrier and in sight";
}

TEST_F(WaitVisibilityTest, TwoInARowEachAddTheirOwnComponent) {
    StartRun(
        {{"kid", {Program({Visible("false"), Block("v2", "visibility", {{"VISIBLE", "true"}})})}}});
    Step();
    Take();
    // The Ref is kept because it turns false once its component is destroyed. It can therefore be
    // tested after the removal, and it tells the first component from the second, which
    // GetComponent alone could not.
    engine::Ref<KActorVisibilityComponent> first =
        kid->gameObject()->GetComponent<KActorVisibilityComponent>();
    ASSERT_TRUE(first);
    // Both lines come in one step: the next block of a script starts in the step in which the one
    // before it stops.
    EXPECT_THAT(StepUntilLines(),
                ElementsAre(HasSubstr("stop v@kid"), HasSubstr("start v2@kid expecting 1")));
    Step();
    EXPECT_FALSE(first) << "removed at its task's end";
    engine::Ref<KActorVisibilityComponent> second =
        kid->gameObject()->GetComponent<KActorVisibilityComponent>();
    EXPECT_TRUE(second);
    EXPECT_THAT(StepUntilLines(), ElementsAre(HasSubstr("stop v2@kid")));
    EXPECT_TRUE(Shown(kid));
}

TEST_F(WaitVisibilityTest, BreakingTheShowEndsTheBlockAtTheNextTickAndRemovesItsComponent) {
    kid->gameObject()->SetActive(false);
    RunOne(kid, Visible("true"));
    Step();
    Take();
    engine::Ref<KActorVisibilityComponent> component =
        kid->gameObject()->GetComponent<KActorVisibilityComponent>();
    ASSERT_TRUE(component);
    // A HIDE state added from outside replaces the block's SHOW. The block then stops at step 2
    // instead of 64 and must take its component with it in that same step, with no further step
    // allowed for cleaning up.
    KActorStateExtends::AddState(kid, KActorState::HIDE);
    Step();
    EXPECT_THAT(Take(), ElementsAre("2 stop v@kid"));
    EXPECT_FALSE(component);
}

}  // namespace
}  // namespace blocks_test
