// The tables the behaviours are installed with, and the steps they share:
// presence of the acting actor, acceptable targets and the failure reaction.
#include <gmock/gmock.h>

#include "blocks/behaviours/blocks_function_dict.h"
#include "blocks/steps/block_function_helper.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Puts kid, crate and bird in a row on the x axis, three units apart, with nobody carrying
// anybody; each test builds the chains it needs.
class SharedStepsTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        crate = Create("Box", "crate", {0, 0, 0});
        bird = Create("Bird", "bird", {3, 0, 0});
        Step();
    }
    KActor* kid = nullptr;
    KActor* crate = nullptr;
    KActor* bird = nullptr;
};

// UnorderedElementsAre wants exactly these eighteen names, so a behaviour added to the table or
// taken out of it fails here until the list follows. The function check also catches a name
// registered with an empty function.
TEST_F(SharedStepsTest, TablesHoldTheBehavioursAndOneTriggerThatOnlyLogs) {
    std::vector<std::string> types;
    for (const auto& [type, function] : BlocksFunctionDict()) {
        types.push_back(type);
        EXPECT_TRUE(function) << type;
    }
    EXPECT_THAT(types, UnorderedElementsAre("emoji", "goTo", "jumpOnto", "beJumpOnto", "lookAt",
                                            "rotate", "scale", "wait", "visibility", "throw",
                                            "beThrow", "catch", "record", "switchBGM", "pickUp",
                                            "bePickUp", "putDown", "bePutDown"));

    auto triggers = EventTriggerFunctionDict();
    ASSERT_EQ(triggers.size(), 1u);
    // Clearing first means that the line looked for below can only come from this call of the
    // trigger.
    h.ClearLog();
    EXPECT_TRUE(triggers.at("onEnterScene")(HeartStruct::HeartAction("kid", "onEnterScene"), {},
                                            "event-7", "kid"));
    EXPECT_TRUE(h.LogContains("event-7 kid"));
}

// The bird's own active flag is never touched. Its answer turns false only because its carrier was
// hidden, so the check has to take in the whole chain and not just the actor asked about.
TEST_F(SharedStepsTest, ActorIsActiveOnlyWhenInTheSceneAndInSight) {
    Carry(kid, bird);
    EXPECT_TRUE(BlockFunctionHelper::IsActorActive("kid"));
    EXPECT_TRUE(BlockFunctionHelper::IsActorActive("bird"));
    EXPECT_FALSE(BlockFunctionHelper::IsActorActive("nobody"));
    kid->gameObject()->SetActive(false);
    EXPECT_FALSE(BlockFunctionHelper::IsActorActive("kid")) << "hidden itself";
    EXPECT_FALSE(BlockFunctionHelper::IsActorActive("bird")) << "hidden with its carrier";
}

// Two groups are set up: crate, kid and bird stacked by carrying, and kid2 standing free. The
// table asks in both directions along the stack, since a target is refused whether it is above or
// below the actor.
TEST_F(SharedStepsTest, TargetsThatAreNoneHiddenOrInTheCarriedChainAreInvalid) {
    KActor* kid2 = Create("KBody", "kid2", {-3, 0, 3});
    KActor* hiddenBox = Create("Box", "hidden", {3, 0, 3});
    Carry(crate, kid);  // the crate carries the kid, who carries the bird
    Carry(kid, bird);
    Step();
    // Only the hidden box is inactive while the table runs, so the refusals within the stack come
    // from the carrying alone.
    hiddenBox->gameObject()->SetActive(false);
    struct Case {
        const char* name;
        KActor* actor;
        KActor* target;
        bool invalid;
    };
    const Case cases[] = {
        {"none", kid2, nullptr, true},
        {"hidden", kid2, hiddenBox, true},
        {"itself", kid2, kid2, true},
        {"its carrier", kid, crate, true},
        {"its carrier's carrier", bird, crate, true},
        {"what it carries", crate, kid, true},
        {"what it carries, two down", crate, bird, true},
        {"another actor", kid2, bird, false},
        {"from the top of a stack", bird, kid2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockFunctionHelper::HasInvalidParam(c.actor, c.target), c.invalid) << c.name;
    // The pair kid2 and bird was accepted in the table. Hiding the crate, two carriers below the
    // bird, is the one change since, so it alone turns the answer.
    crate->gameObject()->SetActive(false);
    EXPECT_TRUE(BlockFunctionHelper::HasInvalidParam(kid2, bird)) << "hidden through its carrier";
}

TEST_F(SharedStepsTest, FailureLastsTheHumanoidsClipAndNothingForOtherKinds) {
    EXPECT_FLOAT_EQ(BlockFunctionHelper::GetDurationOfFailureAnimation(kid), 1.5f);
    EXPECT_EQ(BlockFunctionHelper::GetDurationOfFailureAnimation(bird), 0.0f);
    EXPECT_EQ(BlockFunctionHelper::GetDurationOfFailureAnimation(crate), 0.0f);
}

// A held block whose state the failure reaction ends, as a behaviour sets it up.
class FailureReactionTest : public SharedStepsTest {
  protected:
    // Runs a program of one held block on actor and starts the reaction on its
    // first call; the reaction's token goes to `token`.
    void RunFailingBlock(KActor* actor) {
        // The table is copied, so the extra "fail" entry goes into this test's registration beside
        // the real behaviours.
        auto table = BlocksFunctionDict();
        table["fail"] = [this, actor](const ParamMap&, const std::string& blockId,
                                      const std::string& entityId,
                                      HeartMember::RuntimeManager& runtime)
            -> std::optional<HeartMember::BlockAwaitable> {
            // The task is made blocking and handed to the run last, once the state and the
            // reaction are in place; the block's stop in the log then marks the end of the
            // reaction.
            auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
            task->blocking = true;
            auto run = std::make_shared<BlockRun>(actor, runtime);
            // The same state handle goes to the run and to the fixture, so that a test can later
            // ask for this very state and not just for one of its kind.
            run->state = state = KActorStateExtends::AddState(actor, KActorState::GO_TO);
            // Fail comes before the token is read, because the token wanted is that of the
            // reaction just started.
            run->Fail();
            token = run->failure;
            // The callback captures its own copy of the token handle, so breaking the state does
            // not depend on the fixture's member still holding the same one.
            state->onBreak = [token = token] { token->Cancel(); };
            run->AddTask(std::move(task));
            return std::nullopt;
        };
        // Registration has to come before the run starts, as the program below names the "fail"
        // type.
        HeartMember::Heart(context).RegisterFunction(std::move(table));
        StartRun({{actor->GetId(), {Program({Block("f", "fail")})}}});
    }
    KActorStateInfoPtr state;
    CancelTokenPtr token;
};

TEST_F(FailureReactionTest, HumanoidPlaysFailureForItsClipThenTheBlockEnds) {
    RunFailingBlock(kid);
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start f@kid"));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "failure");
    // With about 60 steps to a second, 89 steps are some 1.48 s, just short of the clip. The four
    // steps after them reach step 94 and so leave room for the stop expected at 92.
    Step(89);  // the clip's 1.5 s of game time have not quite passed
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(KActorStateExtends::HasState(kid, state));
    Step(4);
    EXPECT_THAT(Take(), ElementsAre("92 stop f@kid"));
    EXPECT_FALSE(KActorStateExtends::HasState(kid, state));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "idle");
}

// A prop has a failure time of 0 s, yet its block does not end within the step that started it:
// the start is logged at step 1 and the stop at step 2.
TEST_F(FailureReactionTest, PropWaitsOneFrameBeforeItsBlockEnds) {
    RunFailingBlock(crate);
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start f@crate"));
    Step();  // the wait of 0 s completes in the next frame, and the block with it
    EXPECT_FALSE(KActorStateExtends::HasState(crate, state));
    EXPECT_THAT(Take(), ElementsAre("2 stop f@crate"));
}

TEST_F(FailureReactionTest, BrokenStateCancelsTheReactionAndLeavesTheNewActionAlone) {
    RunFailingBlock(kid);
    Step();
    // Take also empties the log, so the start is dropped here and the last check sees only what
    // came after the break.
    Take();
    // The new state is of the same kind as the broken one, GO_TO, so only the handle tells them
    // apart. Adding it breaks the first state, whose onBreak cancels the token.
    KActorStateInfoPtr next = KActorStateExtends::AddState(kid, KActorState::GO_TO);
    kid->animator->PlayAnimation("walk");
    // 120 steps are about two seconds, well past the 1.5 s clip, so a reaction still alive would
    // have reset the animation by now.
    Step(120);
    EXPECT_TRUE(KActorStateExtends::HasState(kid, next));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "walk") << "no stale reset of the animation";
    EXPECT_THAT(Take(), IsEmpty()) << "the broken block's task is left to its behaviour";
}

TEST_F(FailureReactionTest, StoppedRunCancelsTheReactionSoTheNextRunIsLeftAlone) {
    RunFailingBlock(kid);
    Step();
    manager.Stop();
    // The walk is set after the stop, so a late reset to "idle" by the old reaction would replace
    // it and show below.
    kid->animator->PlayAnimation("walk");  // what the next run has the kid do
    Step(120);
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "walk");
}

}  // namespace
}  // namespace blocks_test
