// Errors raised inside a tick leave it where they happen and reach the caller;
// the next tick goes on from the state reached.
#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace HeartMember;

using TickErrorTest = RuntimeFixture;

// A behaviour that throws ends the tick for the actors after it, so b has not stepped yet. The
// failed block still counts as a's current one: tick 2 reports it stopped and goes on to a2
// without calling the behaviour again.
TEST_F(TickErrorTest, FailingBehaviourLeavesTheTickAndItsBlockIsPassedNextTick) {
    StartRun({{"a", {Program("onEnterScene", {Block("bad", "boom"), Say("a2")})}},
              {"b", {Program("onEnterScene", {Say("b1")})}}});
    Take();
    // The tick is raised by hand and Update called directly, so that EXPECT_THROW wraps just the
    // failing tick while the journal still stamps the right number.
    ++tick;
    EXPECT_THROW(manager.Update(), std::runtime_error);
    EXPECT_THAT(Take(), IsEmpty()) << "no step-start for the failed block, b did not step";
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("2 stop bad@a", "2 start a2@a", "2 start b1@b",  //
                                    "3 stop a2@a", "3 stop b1@b"));
}

TEST_F(TickErrorTest, MissingKeysOfLoopAndHandOverFailTheirTick) {
    BlockData loop = Loop("loop", std::nullopt, {Say("body")});
    // A loop with no parameters at all runs endlessly, but one that has parameters and lacks NUM
    // throws at its start, here in tick 1.
    loop.blockParams.Set("COUNT", "2");  // parameters, but no "NUM"
    BlockData then = Then("then", "b", {Say("inner")});
    then.blockParams = ParamMap{{"TARGET", "b"}};  // the key is lower case
    StartRun({{"a", {Program("onEnterScene", {loop, then, Say("after")})}}, {"b", {}}});
    Take();
    ++tick;
    EXPECT_THROW(manager.Update(), std::out_of_range);
    ++tick;
    // Tick 2 first passes the failed loop without entering its body, then fails on the hand-over
    // block. Tick 3 passes that one too and reaches "after", so neither "body" nor "inner" is ever
    // called.
    EXPECT_THROW(manager.Update(), std::out_of_range);
    EXPECT_EQ(tasks.LiveTaskCount(), 0u) << "no lock is left behind";
    Tick();
    EXPECT_THAT(Take(), ElementsAre("2 stop loop@a", "3 stop then@a", "3 start after@a"));
    EXPECT_THAT(behaviourCalls, ElementsAre("after@a"));
}

TEST_F(TickErrorTest, FailingListenerEndsTheTickAfterItsBlockStarted) {
    struct Thrower : std::enable_shared_from_this<Thrower> {
        void OnStart(Event<HeartStruct::StepStartArgs>&, const HeartStruct::StepStartArgs& args) {
            // Only the start of a1 throws, so b1 can start normally in the following tick.
            if (args.currBlock.id == "a1") throw std::logic_error("listener");
        }
    };
    auto thrower = std::make_shared<Thrower>();
    bus.stepStart.AddListener({thrower, &Thrower::OnStart});
    StartRun(
        {{"a", {Program("onEnterScene", {Block("a1", "wait", {{"SECONDS", "0"}}), Say("a2")})}},
         {"b", {Program("onEnterScene", {Say("b1")})}}});
    ++tick;
    // Step-start is sent after the behaviour has run, so a1 has been called although the tick
    // fails. The throw costs b its step in this tick, and a1 is not called a second time.
    EXPECT_THROW(manager.Update(), std::logic_error);
    EXPECT_THAT(behaviourCalls, ElementsAre("a1@a"));
    EXPECT_EQ(data.GetExpectedLifeTime("a1"), 0) << "the stated life time is not left behind";
    Tick();
    EXPECT_THAT(behaviourCalls, ElementsAre("a1@a", "b1@b")) << "a waits on its task";
}

TEST_F(TickErrorTest, FailedBlockInALoopStartsNormallyOnTheNextPass) {
    int calls = 0;
    Heart().RegisterFunction(
        {{"flaky",
          [&calls](const ParamMap&, const std::string& blockId, const std::string&,
                   RuntimeManager&) -> std::optional<BlockAwaitable> {
              // The life time is stated before the throw, so the first pass fails with one already
              // set. The second pass states it again, and its start line shows 1.5.
              RuntimeData::GetInstance().SetExpectedLifeTime(blockId, 1.5f);
              if (++calls == 1) throw std::runtime_error("first pass");
              return std::nullopt;
          }}});
    StartRun({{"a", {Program("onEnterScene", {Loop("loop", "2", {Block("f", "flaky")})})}}});
    Take();
    Tick();
    ++tick;
    // Tick 1 started the loop; tick 2 passes it and enters the body, where the first call throws.
    // Tick 3 passes f and begins the second pass at once.
    EXPECT_THROW(manager.Update(), std::runtime_error);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("1 start loop@a", "2 stop loop@a", "3 stop f@a",
                                    "3 start f@a expecting 1.5"));
}

TEST_F(TickErrorTest, FailingTaskStartIsRetriedNextTick) {
    int attempts = 0;
    Heart().RegisterFunction(
        {{"fragile",
          [&attempts](const ParamMap&, const std::string& blockId, const std::string& entityId,
                      RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
              auto task = std::make_shared<HeartTask>(blockId, entityId);
              task->blocking = true;
              task->lifeTime = 1.0f;
              task->onStart = [&attempts] {
                  // The counter is raised before the throw, so the failed start counts as well and
                  // the retry, which sees 2, succeeds.
                  if (++attempts == 1) throw std::runtime_error("start");
              };
              runtime.AddHeartTask(task);
              return std::nullopt;
          }}});
    StartRun({{"a", {Program("onEnterScene", {Block("f", "fragile"), Say("next")})}}});
    Tick();
    ++tick;
    // Tick 1 only adds the task. Its onStart first runs in tick 2 and throws there, which leaves
    // the task to be started in tick 3.
    EXPECT_THROW(manager.Update(), std::runtime_error);
    Tick();  // started now: the life time counts from here
    EXPECT_EQ(attempts, 2);
    // 1.5 s is past the life time of 1.0 s counted from tick 3: tick 4 ends the task, tick 5
    // passes f and starts "next".
    Advance(1.5);
    Tick(2);
    EXPECT_THAT(Take(), ::testing::Contains("5 start next@a"));
}

TEST_F(TickErrorTest, FailingTriggerFunctionDropsItsActionOnly) {
    Heart().RegisterEventTriggerFunctions(
        {{"onEnterScene",
          [](const HeartStruct::HeartAction&, const ParamMap&, const std::string&,
             const std::string& entityId) -> bool {
              if (entityId == "a") throw std::runtime_error("trigger");
              return true;
          }}});
    StartRun({{"a", {Program("onEnterScene", {Say("a1")})}},
              {"b", {Program("onEnterScene", {Say("b1")})}}});
    Take();
    ++tick;
    // The action of a is used up by the throw while that of b stays queued, so tick 2 starts b1
    // and does not throw again.
    EXPECT_THROW(manager.Update(), std::runtime_error);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("2 start b1@b"));
}

TEST_F(TickErrorTest, FailingStopListenerStillLeavesTheRuntimeCleared) {
    struct Thrower : std::enable_shared_from_this<Thrower> {
        void OnStepStop(Event<HeartStruct::StepStopArgs>&, const HeartStruct::StepStopArgs&) {
            throw std::logic_error("step stop");
        }
    };
    auto thrower = std::make_shared<Thrower>();
    StartRun({{"a", {Program("onEnterScene", {Block("x", "hold")})}},
              {"b", {Program("onEnterScene", {Block("y", "hold")})}}});
    Tick();
    Take();
    // Added after the journal, so the journal still writes the stop of x before this listener
    // throws. The stop of y is then never announced, yet the stopped event is sent and the runners
    // and tasks are cleared.
    bus.stepStop.AddListener({thrower, &Thrower::OnStepStop});
    EXPECT_THROW(manager.Stop(), std::logic_error);
    EXPECT_THAT(Take(), ElementsAre("1 stop x@a", "1 stopped manual"));
    EXPECT_TRUE(manager.GetEntityRunners().empty());
    EXPECT_EQ(tasks.LiveTaskCount(), 0u);
    EXPECT_NO_THROW(manager.Load({}, "scene1")) << "the next run can load again";
}

}  // namespace
}  // namespace runtime_test
