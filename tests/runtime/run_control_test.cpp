// Starting, switching and stopping runs: normal runs, debug runs, group
// switches, manual and automatic stops.
#include <gmock/gmock.h>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using HeartMember::RunStatus;
using HeartStruct::HeartAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RunControlTest = RuntimeFixture;

// Installs "long": a blocking task of half a second whose end callback counts
// into endCallbacks.
void InstallLongBlock(int& endCallbacks) {
    // Registering replaces the whole behaviour table, so a test that calls this loses the
    // fixture's stubs: a "say" block still starts and stops but has no behaviour to call. The
    // counter is captured by reference and must outlive any task that may still end.
    HeartMember::Heart().RegisterFunction(
        {{"long",
          [&endCallbacks](
              const ParamMap&, const std::string& blockId, const std::string& entityId,
              HeartMember::RuntimeManager& runtime) -> std::optional<HeartMember::BlockAwaitable> {
              auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
              task->lifeTime = 0.5f;
              task->blocking = true;
              task->onEnd = [&endCallbacks] { ++endCallbacks; };
              runtime.AddHeartTask(task);
              return std::nullopt;
          }}});
}

// The steps build on each other: running with nothing loaded logs, choosing an unknown group logs,
// and loading an id twice throws. The status is still STOPPED after all three.
TEST_F(RunControlTest, RunNeedsALoadedCurrentGroup) {
    manager.Run();
    EXPECT_TRUE(Logged("try to run without load compiledEntities"));
    manager.Load({}, "scene1");
    manager.SetRunningGroup("missing");
    EXPECT_TRUE(Logged("cannot find group id"));
    EXPECT_THROW(manager.Load({}, "scene1"), HeartMember::DuplicateKeyError);
    EXPECT_EQ(data.GetRunStatus(), RunStatus::STOPPED);
    manager.Run();  // no current group yet: the first loaded one
    EXPECT_EQ(manager.GetCurrentRunningGroup(), "scene1");
    EXPECT_TRUE(data.GetIsRunning());
}

// The entity has no script for onEnterScene to start, so idle is reported at both ticks, not once,
// and the run goes on.
TEST_F(RunControlTest, RunWithoutScriptsIsIdleOnEveryTick) {
    StartRun({{"a", {}}});
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 idle", "2 idle"));
}

TEST_F(RunControlTest, ManualStopReportsCurrentBlocksAndDropsEverything) {
    int endCallbacks = 0;
    InstallLongBlock(endCallbacks);
    StartRun({{"a", {Program("onEnterScene", {Block("la", "long")})}},
              {"b", {Program("onEnterScene", {Block("lb", "long")})}}});
    // Ticks do not move the clock, so both half-second tasks are still live when Stop() comes.
    Tick(2);
    Take();
    std::vector<RunStatus> statusSeen;
    struct StatusProbe : std::enable_shared_from_this<StatusProbe> {
        std::vector<RunStatus>* seen;
        // Records the status as seen from inside the event, which shows that Stop() sets STOPPED
        // before it reports the first block.
        void OnStepStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                        const HeartStruct::StepStopArgs&) {
            seen->push_back(HeartMember::RuntimeData::GetInstance().GetRunStatus());
        }
    };
    auto probe = std::make_shared<StatusProbe>();
    probe->seen = &statusSeen;
    bus.stepStop.AddListener({probe, &StatusProbe::OnStepStop});

    manager.Stop();
    EXPECT_THAT(Take(), ElementsAre("2 stop la@a", "2 stop lb@b", "2 stopped manual"));
    EXPECT_THAT(statusSeen, ElementsAre(RunStatus::STOPPED, RunStatus::STOPPED));
    EXPECT_EQ(tasks.LiveTaskCount(), 0u);
    EXPECT_TRUE(manager.GetEntityRunners().empty());
    EXPECT_FALSE(manager.IsGroupLoaded("scene1"));
    // Five seconds is well past the tasks' 0.5, so a task that survived the stop would end in the
    // ticks below and raise endCallbacks.
    Advance(5);
    manager.SendAction(HeartAction("a", "onEnterScene"));
    manager.AddDynamicBlocks("a", {Say("d")});
    Tick(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(endCallbacks, 0);
    EXPECT_NO_THROW(manager.Load({}, "scene1")) << "a stop unloads every group";
}

// Block x holds from tick 1, and the dynamic block d takes over at tick 2 without ending it. The
// entity then has two current blocks, and Stop() reports the interrupted one first.
TEST_F(RunControlTest, StopReportsTheCurrentBlockOfAPreemptedScriptToo) {
    StartRun({{"a", {Program("onEnterScene", {Block("x", "hold")})}}});
    Tick();
    manager.AddDynamicBlocks("a", {Block("d", "hold")});
    Tick();
    Take();
    manager.Stop();
    EXPECT_THAT(Take(), ElementsAre("2 stop x@a", "2 stop d@a", "2 stopped manual"));
}

// An empty list goes through the same closing ticks as a longer one: the top level ends at 1, is
// popped at 2, and the run stops at 3.
TEST_F(RunControlTest, DebugRunOfEmptyListStopsByItselfOnTheThirdTick) {
    manager.Debug("a", {});
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("0 debug", "3 stopped auto"));
    EXPECT_EQ(data.GetRunStatus(), RunStatus::STOPPED);
}

// One block's stop and the next block's start share a tick. The loop block counts as stopped once
// its body is entered, so tick 3 reports both the stop of loop and the start of s2.
TEST_F(RunControlTest, DebugRunStepsItsBlocksThenStops) {
    manager.Debug("a", {Say("s1"), Loop("loop", "1", {Say("s2")})});
    Tick(7);
    EXPECT_THAT(Take(), ElementsAre("0 debug", "1 start s1@a", "2 stop s1@a", "2 start loop@a",
                                    "3 stop loop@a", "3 start s2@a", "4 stop s2@a",
                                    // 5: the top level ends; 6: popped
                                    "7 stopped auto"));
}

TEST_F(RunControlTest, DebugRunLeavesLoadedGroupsAndStopsOnGroupSwitch) {
    manager.Load({{"a", {}}}, "scene1");
    manager.Load({{"a", {}}}, "scene2");
    manager.SetRunningGroup("scene1");
    manager.Debug("a", {Block("x", "hold")});
    Tick();
    Take();
    // During a debug run this call ends the run and does not take up scene2, so scene1 stays
    // current.
    manager.SetRunningGroup("scene2");
    EXPECT_THAT(Take(), ElementsAre("1 stop x@a", "1 stopped manual"));
    EXPECT_EQ(manager.GetCurrentRunningGroup(), "scene1");
}

TEST_F(RunControlTest, GroupSwitchReplacesRunnersWithoutEndsOrStepStops) {
    int endCallbacks = 0;
    InstallLongBlock(endCallbacks);
    manager.Load({{"a", {Program("onEnterScene", {Block("x", "long")})}}}, "scene1");
    manager.Load({{"c", {Program("onEnterScene", {Say("c1")})}},
                  {"d", {Program("onEnterScene", {Say("d1")})}}},
                 "scene2");
    manager.Run();
    manager.SendAction(HeartAction("a", "onEnterScene"));
    Tick(2);
    Take();
    ASSERT_EQ(tasks.LiveTaskCount(), 1u);  // its end callback attached
    // Unlike Stop(), a switch during a normal run drops the old runners and tasks without any
    // report, and the run continues with the runners of scene2.
    manager.SetRunningGroup("scene2");
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(tasks.LiveTaskCount(), 0u);
    EXPECT_TRUE(data.GetIsRunning());
    manager.SendAction(HeartAction("c", "onEnterScene"));
    manager.SendAction(HeartAction("d", "onEnterScene"));
    Tick();  // only the first runner steps, and the idle test is skipped
    EXPECT_THAT(Take(), ElementsAre("3 start c1@c"));
    // The lost step leaves d one tick behind c: d1 starts at 4, where c1 stops, then stops at 5,
    // and idle follows at 7.
    Tick(4);
    EXPECT_THAT(Take(), ElementsAre("4 stop c1@c", "4 start d1@d", "5 stop d1@d", "7 idle"));
    EXPECT_EQ(endCallbacks, 0);
}

TEST_F(RunControlTest, GroupSwitchWhileStoppedOnlyChoosesTheGroup) {
    manager.Load({}, "scene1");
    manager.Load({{"b", {}}}, "scene2");
    manager.SetRunningGroup("scene2");
    EXPECT_EQ(manager.GetCurrentRunningGroup(), "scene2");
    EXPECT_FALSE(data.GetIsRunning());
    manager.Run();
    // scene1 has no entities, so a single runner for b shows that Run() took the chosen group and
    // not the first one loaded.
    ASSERT_EQ(manager.GetEntityRunners().size(), 1u);
    EXPECT_EQ(manager.GetEntityRunners()[0]->GetEntityId(), "b");
}

// Once cleared, the two lookups answer differently: an unknown then block throws, while an unknown
// expected life time reads as 0.
TEST_F(RunControlTest, StopClearsRunData) {
    StartRun(
        {{"a", {Program("onEnterScene", {Then("then", "b", {Block("h", "hold")})})}}, {"b", {}}});
    Tick(1);
    data.SetExpectedLifeTime("pending", 2);
    manager.Stop();
    EXPECT_FALSE(data.GetIsRunning());
    EXPECT_FALSE(data.GetIsDebugging());
    EXPECT_THROW(data.GetThenBlockData("then"), std::out_of_range);
    EXPECT_EQ(data.GetExpectedLifeTime("pending"), 0);
}

}  // namespace
}  // namespace runtime_test
