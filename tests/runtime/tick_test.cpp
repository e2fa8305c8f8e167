// Programs of several actors walked tick by tick: which tick each block starts
// and is passed in, loops, pre-emption and dynamic blocks.
#include <gmock/gmock.h>

#include "engine/testing/test_names.h"
#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using HeartStruct::HeartAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace HeartMember;

using TickTest = RuntimeFixture;

// Covers the whole life of a script on one actor: a block that waits on a task, a loop of two
// passes, a plain block, the pop and the idle event. The other tests rely on the same tick costs.
TEST_F(TickTest, ScriptWithTaskAndLoopStepsOneBlockPerTickAndEndsIdle) {
    StartRun({{"a",
               {Program("onEnterScene", {Block("go", "wait", {{"SECONDS", "1"}}),
                                         Loop("loop", "2", {Say("w")}), Say("emoji")})}}});
    EXPECT_THAT(Take(), ElementsAre("0 run"));
    Tick();  // the action pushes the script, whose first block starts
    EXPECT_THAT(Take(), ElementsAre("1 start go@a expecting 1"));
    Tick();  // the task starts; the block waits
    Advance(0.6);
    Tick();
    EXPECT_THAT(Take(), IsEmpty());
    Advance(0.6);
    Tick();  // 1.2 s since the task's start: its end, disposal requested
    EXPECT_THAT(Take(), IsEmpty());
    // The task ended in tick 4, but its block is passed only in tick 5. Ending a level also takes
    // a step of its own: w stops in tick 8 and emoji starts in tick 9, not in the same tick.
    Tick(8);
    EXPECT_THAT(Take(), ElementsAre("5 stop go@a", "5 start loop@a",  //
                                    "6 stop loop@a", "6 start w@a",   //
                                    "7 stop w@a", "7 start w@a",      //
                                    "8 stop w@a",                     // the loop level ends
                                    "9 start emoji@a",                //
                                    "10 stop emoji@a",                // the top level ends
                                    // 11: the finished script is popped
                                    "12 idle"));
    // Idle is sent again in each tick without work, not just once when the work ends.
    Tick();
    EXPECT_THAT(Take(), ElementsAre("13 idle"));
}

// Actors step in the order they were loaded, and each passes its current block and starts the next
// in one step. Idle waits for the slowest actor: a2 is passed in tick 3, the script of a is popped
// in tick 4, and tick 5 finds nothing to do. Actor c has no script and adds no line.
TEST_F(TickTest, ActorsStepInOrderEachStartingOneBlockPerTick) {
    StartRun({{"a", {Program("onEnterScene", {Say("a1"), Say("a2")})}},
              {"b", {Program("onEnterScene", {Say("b1")})}},
              {"c", {}}});
    Take();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("1 start a1@a", "1 start b1@b",  //
                                    "2 stop a1@a", "2 start a2@a", "2 stop b1@b"));
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("3 stop a2@a", "5 idle"));
}

struct LoopCase {
    std::optional<std::string> num;  // none = the loop has no parameters at all
    int passes;                      // -1 = endless

    // GoogleTest finds this friend by argument lookup and prints the count in failure messages, in
    // place of the raw bytes of the struct.
    friend void PrintTo(const LoopCase& c, std::ostream* os) {
        *os << (c.num ? "count \"" + *c.num + "\"" : std::string("no parameters"));
    }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LoopCountTest : public RuntimeFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCountTest, RunsItsBodyAsOftenAsTheCountSays) {
    StartRun({{"a", {Program("onEnterScene", {Loop("loop", GetParam().num, {Say("body")})})}}});
    // A body of one block makes one pass per tick from tick 2 on, so 40 ticks let an endless loop
    // make about 39 passes, well over the 30 asked for, while the finite counts, 3 at most, are
    // long done.
    Tick(40);
    const auto passes = std::count(behaviourCalls.begin(), behaviourCalls.end(), "body@a");
    if (GetParam().passes < 0) {
        EXPECT_GE(passes, 30);
        EXPECT_TRUE(data.GetIsRunning());
    } else {
        EXPECT_EQ(passes, GetParam().passes);
    }
}

// Blanks around the number and one leading plus are accepted, and zero or a negative number means
// no pass. Text that is not a whole number, is empty or is too large, such as 99999999999, does
// not fail: it makes the loop endless, as having no parameters does.
INSTANTIATE_TEST_SUITE_P(Counts, LoopCountTest,
                         ::testing::Values(LoopCase{"2", 2}, LoopCase{" +3\t", 3}, LoopCase{"1", 1},
                                           LoopCase{"0", 0}, LoopCase{"-3", 0}, LoopCase{"", -1},
                                           LoopCase{"abc", -1}, LoopCase{"2.5", -1},
                                           LoopCase{"Infinity", -1}, LoopCase{"+-2", -1},
                                           LoopCase{"99999999999", -1}, LoopCase{std::nullopt, -1}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names and wants them unique, so counts such as "-3" or "2.5" are
                             // converted first.
                             return info.param.num
                                        ? "Count_" + engine::test::TestNamePart(*info.param.num)
                                        : std::string("NoParameters");
                         });

TEST_F(TickTest, LoopThatSkipsItsBodyCostsOneTick) {
    // Tick 2 passes the loop but starts nothing, since the skipped level uses up that step;
    // "after" follows in tick 3.
    StartRun({{"a", {Program("onEnterScene", {Loop("loop", "0", {Say("body")}), Say("after")})}}});
    Take();
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("1 start loop@a", "2 stop loop@a", "3 start after@a"));
}

TEST_F(TickTest, EndlessLoopWithEmptyBodyEndsAtTheNextStep) {
    // With nothing in the body no pass could ever start a block, so the loop is left at once
    // instead of repeating for ever. The ticks are the same as for a count of 0.
    StartRun({{"a", {Program("onEnterScene", {Loop("loop", std::nullopt, {}), Say("after")})}}});
    Take();
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("1 start loop@a", "2 stop loop@a", "3 start after@a"));
}

// Both scripts match the one action and are pushed in program order onto the actor's stack, so the
// second ends on top and runs to its end before the first starts.
TEST_F(TickTest, TwoScriptsForOneEventRunTheLaterFirst) {
    StartRun(
        {{"a",
          {Program("onEnterScene", {Say("first")}), Program("onEnterScene", {Say("second")})}}});
    Take();
    Tick(6);
    EXPECT_THAT(Take(), ElementsAre("1 start second@a", "2 stop second@a",
                                    // 3: the second script is popped, the first steps from 4
                                    "4 start first@a", "5 stop first@a"));
}

TEST_F(TickTest, TwoActionsForOneActorInOneTickRunTheScriptPushedLastFirst) {
    StartRun(
        {{"a",
          {Program("onEnterScene", {Say("enter")}), Program("onActorClicked", {Say("click")})}}});
    // StartRun has already sent onEnterScene, so this action is second in the queue. Tick 1
    // handles both, which puts the click script on top of the enter script.
    manager.SendAction(HeartAction("a", "onActorClicked"));
    Take();
    Tick(4);
    EXPECT_THAT(Take(), ElementsAre("1 start click@a", "2 stop click@a",
                                    // 3: the click script is popped
                                    "4 start enter@a"));
}

TEST_F(TickTest, FinishedScriptStartsAgainFromItsFirstBlock) {
    StartRun({{"a", {Program("onActorClicked", {Say("c1"), Say("c2")})}}});
    manager.SendAction(HeartAction("a", "onActorClicked"));
    // Ticks 1 to 3 start c1, start c2 and pass c2, and tick 4 pops the script. Popping also
    // rewinds it, so the second action starts c1 again in tick 6 and c2 in tick 7.
    Tick(5);
    EXPECT_THAT(behaviourCalls, ElementsAre("c1@a", "c2@a"));
    manager.SendAction(HeartAction("a", "onActorClicked"));
    Tick(2);
    EXPECT_THAT(behaviourCalls, ElementsAre("c1@a", "c2@a", "c1@a", "c2@a"));
}

TEST_F(TickTest, ActionForStartedScriptDoesNotStartItAgain) {
    StartRun({{"a",
               {Program("onActorClicked", {Say("c1"), Block("c2", "hold"), Say("c3")}),
                Program("onEnterScene", {})}}});
    manager.SendAction(HeartAction("a", "onActorClicked"));
    // After these two ticks c2 holds the click script, which keeps it started but unfinished
    // through both repeated actions below.
    Tick(2);
    manager.SendAction(HeartAction("a", "onActorClicked"));  // on top
    manager.AddDynamicBlocks("a", {Say("d1")});              // pre-empts the click script
    Tick();
    manager.SendAction(HeartAction("a", "onActorClicked"));  // below the top now
    // Long enough for d1 to be passed and its script popped, after which the click script is on
    // top again and waits on c2.
    Tick(4);
    held.at("c2").stop();
    Tick(8);
    // A second c1 would mean that a repeated action had rewound or doubled the script; a single c3
    // shows that it resumed where it was held and ran to its end once.
    EXPECT_EQ(std::count(behaviourCalls.begin(), behaviourCalls.end(), "c1@a"), 1);
    EXPECT_EQ(std::count(behaviourCalls.begin(), behaviourCalls.end(), "c3@a"), 1);
    EXPECT_TRUE(std::find(behaviourCalls.begin(), behaviourCalls.end(), "d1@a") !=
                behaviourCalls.end());
}

TEST_F(TickTest, DynamicBlockPreemptsRunningScriptWhoseTaskLivesOn) {
    StartRun(
        {{"a", {Program("onEnterScene", {Block("x", "hold"), Say("after")})}},
         {"b",
          {Program("onEnterScene", {Block("p", "push", {{"TARGET", "a"}, {"BLOCK", "d1"}})})}}});
    Take();
    Tick();  // b queues the dynamic block while its behaviour runs: it waits for the next tick
    EXPECT_THAT(Take(), ElementsAre("1 start x@a", "1 start p@b"));
    Tick(4);
    // There is no "stop x@a" here: pre-emption leaves the block below unpassed and its task alive,
    // so the script takes up its wait on x again once d1 is popped.
    EXPECT_THAT(Take(), ElementsAre("2 start d1@a", "2 stop p@b",  //
                                    "3 stop d1@a"));               // 4: popped; 5: a waits on x
    held.at("x").stop();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("6 stop x@a", "6 start after@a", "7 stop after@a"));
    // The one script left is the actor's own onEnterScene program, which stays for later actions.
    EXPECT_EQ(manager.GetEntityRunners().front()->GetRunnableScripts().size(), 1u)
        << "a finished dynamic script is removed";
}

// Waiting actors are not asked again until their block is free or an action
// arrives; two waiting on one block id both move on when it is free.
TEST_F(TickTest, WaitingActorsMoveOnWhenTheirBlockIsFreeOrAnActionArrives) {
    // Blocking goes by block id, not by actor. Since a and b both use the id x, a must wait until
    // the longer task of b has ended as well.
    StartRun(
        {{"a",
          {Program("onEnterScene", {Block("x", "wait", {{"SECONDS", "0.5"}}), Say("a1")}),
           Program("onActorClicked", {Say("k")})}},
         {"b", {Program("onEnterScene", {Block("x", "wait", {{"SECONDS", "1.5"}}), Say("b1")})}},
         {"c", {Program("onEnterScene", {Block("y", "hold"), Say("c1")})}}});
    Take();
    Tick(6);
    EXPECT_THAT(Take(), ElementsAre("1 start x@a expecting 0.5", "1 start x@b expecting 1.5",
                                    "1 start y@c"));
    // The click script goes on top of the waiting one, so a starts k although x is still blocked.
    // In the same tick c moves on because its hold task was stopped.
    manager.SendAction(HeartStruct::HeartAction("a", "onActorClicked"));
    held.at("y").stop();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("7 start k@a", "7 stop y@c", "7 start c1@c",  //
                                    "8 stop k@a", "8 stop c1@c"));
    Advance(1.0);
    Tick(2);  // a's task ends, but x stays blocked by b's
    EXPECT_THAT(Take(), IsEmpty());
    // Now 2.0 s have passed since the tasks started, more than the 1.5 s of b: tick 11 ends that
    // task and tick 12 passes x for both actors.
    Advance(1.0);
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("12 stop x@a", "12 start a1@a", "12 stop x@b", "12 start b1@b",
                                    "13 stop a1@a", "13 stop b1@b"));
}

TEST_F(TickTest, DynamicBlockQueuedByTaskCallbackStartsInTheSameTick) {
    // Starting from the installed table keeps the stubs in the one registered, among them "say",
    // which the dynamic block uses.
    DomainFunctionTable table = *context.tables.functionDict();
    table["spawn"] = [](const ParamMap&, const std::string& blockId, const std::string& entityId,
                        RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
        auto task = std::make_shared<HeartTask>(blockId, entityId);
        task->blocking = true;
        // This runs when the task starts in tick 2, before the actors step, so b can start
        // "rotate" in that tick. A block queued by a behaviour, while actors are already stepping,
        // waits for the next one.
        task->onStart = [&runtime] { runtime.AddDynamicBlocks("b", {Say("rotate")}); };
        runtime.AddHeartTask(task);
        return std::nullopt;
    };
    Heart().RegisterFunction(table);
    StartRun({{"a", {Program("onEnterScene", {Block("s", "spawn")})}}, {"b", {}}});
    Take();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("1 start s@a", "2 start rotate@b"));
}

TEST_F(TickTest, BlockWithoutBehaviourIsReportedAndPassed) {
    StartRun({{"a", {Program("onEnterScene", {Block("u", "unknownType"), Say("next")})}}});
    Take();
    Tick(2);
    // A type with no behaviour still gets its start and stop events and does not block, so "next"
    // starts one tick later as after any plain block.
    EXPECT_THAT(Take(), ElementsAre("1 start u@a", "2 stop u@a", "2 start next@a"));
}

TEST_F(TickTest, ShouldRunHookThatSaysNoSkipsTheBehaviourButReportsTheBlock) {
    // The hook is registered for the type "say" and chooses by block id: false leaves out the call
    // only, so the event lines are the same as for a block that ran.
    Heart().UseShouldRunHook("say", [](const ParamMap&, const std::string& id, const std::string&) {
        return id != "skipped";
    });
    StartRun({{"a", {Program("onEnterScene", {Say("skipped"), Say("run")})}}});
    Take();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("1 start skipped@a", "2 stop skipped@a", "2 start run@a"));
    EXPECT_THAT(behaviourCalls, ElementsAre("run@a"));
}

TEST_F(TickTest, TriggerFunctionFiltersScripts) {
    std::vector<std::string> seen;
    Heart().RegisterEventTriggerFunctions(
        {{"onEnterScene", [&seen](const HeartAction& action, const ParamMap&,
                                  const std::string& blockId, const std::string& entityId) {
              seen.push_back(action.blockType + " " + entityId);
              // False keeps the script of b from being pushed, though the function was asked for
              // both actors in their order.
              return entityId == "a";
          }}});
    StartRun({{"a", {Program("onEnterScene", {Say("a1")})}},
              {"b", {Program("onEnterScene", {Say("b1")})}}});
    Tick();
    EXPECT_THAT(seen, ElementsAre("onEnterScene a", "onEnterScene b"));
    EXPECT_THAT(behaviourCalls, ElementsAre("a1@a"));
}

TEST_F(TickTest, AwaitableResultHoldsTheBlockUntilItCompletes) {
    StartRun({{"a", {Program("onEnterScene", {Block("aw", "await"), Say("next")})}}});
    Take();
    // Ticks 2 and 3 are silent because the awaitable is still open. Completing it between ticks
    // writes nothing by itself; the block is passed in the next tick.
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("1 start aw@a"));
    completions.at("aw")();
    Tick();
    EXPECT_THAT(Take(), ElementsAre("4 stop aw@a", "4 start next@a"));
}

TEST_F(TickTest, ActionForUnknownActorAddsAnIdleRunner) {
    StartRun({{"a", {Program("onEnterScene", {Block("x", "hold")})}}});
    manager.SendAction(HeartAction("ghost", "onEnterScene"));
    Tick(3);
    ASSERT_EQ(manager.GetEntityRunners().size(), 2u);
    // The new runner is added behind the loaded ones, so a keeps index 0.
    EXPECT_EQ(manager.GetEntityRunners()[1]->GetEntityId(), "ghost");
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 start x@a")) << "a is busy, so no idle";
}

}  // namespace
}  // namespace runtime_test
