// "Then" hand-overs: the calling actor waits until the other actor has run the
// section's blocks.
#include <gmock/gmock.h>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using HeartStruct::HeartAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using HandOverTest = RuntimeFixture;

TEST_F(HandOverTest, CallerWaitsUntilTheTickAfterTheResponderIsPopped) {
    // Actor a says a1, hands b1 and b2 over to b, and may say a2 only afterwards. Actor b is held
    // in bx meanwhile, so the hand-over has to run above a script that is still waiting.
    StartRun({{"a",
               {Program("onEnterScene",
                        {Say("a1"), Then("then", "b", {Say("b1"), Say("b2")}), Say("a2")})}},
              {"b", {Program("onEnterScene", {Block("bx", "hold")})}}});
    Take();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("1 start a1@a", "1 start bx@b",  //
                                    "2 stop a1@a", "2 start then@a"));
    // The section waits under the id of the Then block until the responder picks it up; a tick
    // later the same lookup throws.
    EXPECT_NO_THROW(data.GetThenBlockData("then"));
    Tick();  // b takes the hand-over and pre-empts its waiting script
    EXPECT_THAT(Take(), ElementsAre("3 start b1@b"));
    EXPECT_THROW(data.GetThenBlockData("then"), std::out_of_range) << "taken by the responder";
    // Ticks 4 to 7: b2 follows b1 at once, tick 6 leaves no trace, and at 7 the end of the Then
    // block and the start of a2 share a tick.
    Tick(4);
    EXPECT_THAT(Take(), ElementsAre("4 stop b1@b", "4 start b2@b",  //
                                    "5 stop b2@b",                  // 6: popped, a's lock stopped
                                    "7 stop then@a", "7 start a2@a"));
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("8 stop a2@a")) << "b still waits on bx: no idle";
}

TEST_F(HandOverTest, HandOverToItselfRunsAboveTheWaitingScript) {
    // The actor waits on its own Then block while it is also the one to run the section. The inner
    // script goes on top of the waiting one; otherwise neither could move on.
    StartRun({{"a", {Program("onEnterScene", {Then("then", "a", {Say("inner")}), Say("after")})}}});
    Take();
    Tick(6);
    EXPECT_THAT(Take(), ElementsAre("1 start then@a", "2 start inner@a", "3 stop inner@a",
                                    // 4: the responder is popped; 5: the lock goes
                                    "5 stop then@a", "5 start after@a", "6 stop after@a"));
}

TEST_F(HandOverTest, HandOverToActorOutsideTheGroupRunsOnAnEmptyRunner) {
    StartRun({{"a", {Program("onEnterScene", {Then("then", "stranger", {Say("s1")})})}}});
    Tick(3);
    ASSERT_EQ(manager.GetEntityRunners().size(), 2u);
    // The group held only a, so the runner for the unknown actor is made on demand and comes
    // second.
    EXPECT_EQ(manager.GetEntityRunners()[1]->GetEntityId(), "stranger");
    EXPECT_THAT(behaviourCalls, ElementsAre("s1@stranger"));
}

TEST_F(HandOverTest, LoopOfHandOversWaitsForEachPass) {
    // Both passes use the same block id, so the first section must have been taken before the
    // second is stored. Since b has no program of its own, the run can become idle at the end.
    StartRun(
        {{"a", {Program("onEnterScene", {Loop("loop", "2", {Then("then", "b", {Say("b1")})})})}},
         {"b", {}}});
    Tick(30);
    EXPECT_THAT(behaviourCalls, ElementsAre("b1@b", "b1@b"));
    EXPECT_THAT(Take(), ::testing::Contains(::testing::EndsWith(" idle")));
}

}  // namespace
}  // namespace runtime_test
