// Task life times on the wall clock, blocking counts and disposal.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>

#include "engine/testing/test_names.h"
#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace HeartMember;

class HeartTaskManagerTest : public RuntimeFixture {
  protected:
    // Makes a blocking task whose callbacks write to calls, but does not add it. Without a life
    // time it runs until it is disposed of.
    std::shared_ptr<HeartTask> Traced(const std::string& blockId, std::optional<float> lifeTime) {
        auto task = tasks.NewHeartTask(blockId, "a");
        task->lifeTime = lifeTime;
        task->blocking = true;
        task->onStart = [this, blockId] { calls.push_back("start " + blockId); };
        task->onTick = [this, blockId] { calls.push_back("tick " + blockId); };
        task->onEnd = [this, blockId] { calls.push_back("end " + blockId); };
        return task;
    }
    // One tick of the task manager alone.
    void Step() {
        // Removal comes before the update, so a task that ends or is stopped goes at the start of
        // the next step and blocks until then.
        tasks.UpdateDispose();
        tasks.Update();
    }
    std::vector<std::string> calls;
};

struct LifeTimeCase {
    float lifeTime;
    double elapsed;
    const char* callback;  // what the second update calls; "" = nothing

    // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
    // failing case.
    friend void PrintTo(const LifeTimeCase& c, std::ostream* os) {
        *os << "life time " << c.lifeTime << ", elapsed " << c.elapsed << ", calls \"" << c.callback
            << "\"";
    }
};

class LifeTimeTest : public HeartTaskManagerTest,
                     public ::testing::WithParamInterface<LifeTimeCase> {};

TEST_P(LifeTimeTest, ComparesElapsedWallClockSecondsStrictlyWithTheWidenedLifeTime) {
    // The first step calls onStart and the second compares. With a life time of 1, an elapsed 0.5
    // ticks, 1.5 ends, and exactly 1.0 calls nothing at all, as neither side is greater.
    tasks.AddHeartTask(Traced("b", GetParam().lifeTime));
    Step();
    Advance(GetParam().elapsed);
    Step();
    const std::string expected = GetParam().callback;
    if (expected.empty()) {
        EXPECT_THAT(calls, ElementsAre("start b"));
    } else {
        EXPECT_THAT(calls, ElementsAre("start b", expected + " b"));
    }
    // Still blocking even when onEnd has just run: ending and removal are separate steps.
    EXPECT_TRUE(tasks.IsBlocking("b"));
    Step();
    EXPECT_EQ(tasks.IsBlocking("b"), expected != "end")
        << "an ended task goes at the next dispose step";
}

// The 0.1f case pins the comparison to double: the widened life time is a little above 0.1, so the
// task ticks. Compared as floats the two would be equal and nothing would be called. A life time
// of -1 is exceeded at once, while 0 with nothing elapsed is a tie.
INSTANTIATE_TEST_SUITE_P(Comparisons, LifeTimeTest,
                         ::testing::Values(LifeTimeCase{1.0f, 0.5, "tick"},
                                           LifeTimeCase{1.0f, 1.0, ""},
                                           LifeTimeCase{1.0f, 1.5, "end"},
                                           // 0.1f is 0.10000000149 as a double
                                           LifeTimeCase{0.1f, 0.1, "tick"},
                                           LifeTimeCase{-1.0f, 0.0, "end"},
                                           LifeTimeCase{0.0f, 0.0, ""}),
                         [](const ::testing::TestParamInfo<LifeTimeCase>& info) {
                             using engine::test::TestNamePart;
                             // GoogleTest wants unique parameter names without signs such as "-"
                             // or ".", so the numbers pass through TestNamePart and all three
                             // fields go into the name.
                             const LifeTimeCase& c = info.param;
                             return "LifeTime_" + TestNamePart(fmt::format("{}", c.lifeTime)) +
                                    "_Elapsed_" + TestNamePart(fmt::format("{}", c.elapsed)) +
                                    "_Calls_" + TestNamePart(c.callback);
                         });

TEST_F(HeartTaskManagerTest, TaskWithoutLifeTimeTicksUntilDisposed) {
    HeartTaskHandle handle = tasks.AddHeartTask(Traced("b", std::nullopt));
    Step();
    Advance(1000);
    Step();
    Step();
    // Stopping twice, or disposing of an unknown or an empty id, has no effect beyond the first
    // stop. The stop itself only marks the task, which therefore still blocks until the next step.
    handle.stop();
    handle.stop();
    tasks.DisposeTask("never-added");
    tasks.DisposeTask("");
    EXPECT_TRUE(tasks.IsBlocking("b"));
    Step();
    EXPECT_FALSE(tasks.IsBlocking("b"));
    EXPECT_EQ(tasks.LiveTaskCount(), 0u);
    // The first step brings the start without a tick, the next two a tick each. There is no "end
    // b": being disposed of is not the same as reaching the end of a life time.
    EXPECT_THAT(calls, ElementsAre("start b", "tick b", "tick b"));
}

TEST_F(HeartTaskManagerTest, BlockWaitsUntilAllItsBlockingTasksAreRemoved) {
    HeartTaskHandle first = tasks.AddHeartTask(Traced("b", std::nullopt));
    HeartTaskHandle second = tasks.AddHeartTask(Traced("b", std::nullopt));
    auto loose = Traced("b", std::nullopt);
    // Leaves the flag unset, so this task stays alive to the end of the test without holding the
    // block.
    loose->blocking = std::nullopt;
    tasks.AddHeartTask(loose);
    first.stop();
    Step();
    // Two blocking tasks were counted for the block and one is gone, so it still waits.
    EXPECT_TRUE(tasks.IsBlocking("b"));
    second.stop();
    Step();
    EXPECT_FALSE(tasks.IsBlocking("b")) << "a task without the flag does not count";
}

TEST_F(HeartTaskManagerTest, AddingAStoredTaskAgainIsRefused) {
    auto task = Traced("b", 1.0f);
    tasks.AddHeartTask(task);
    // The first offer stored the task, and the same object may not be stored twice at the same
    // time.
    EXPECT_THROW(tasks.AddHeartTask(task), DuplicateKeyError);
}

TEST_F(HeartTaskManagerTest, ARefusedTaskTakesNoPlaceAndNoCount) {
    // A place freed first, so that the refused task is offered a reused one.
    tasks.AddHeartTask(Traced("gone", std::nullopt)).stop();
    // The stopped task leaves only here, which frees its place for the next one.
    Step();
    auto task = Traced("b", std::nullopt);
    tasks.AddHeartTask(task);
    EXPECT_THROW(tasks.AddHeartTask(task), DuplicateKeyError);
    auto other = Traced("c", std::nullopt);
    HeartTaskHandle handle = tasks.AddHeartTask(other);
    // The stored task and other make two; the refused offer added none.
    EXPECT_EQ(tasks.LiveTaskCount(), 2u);
    // The handle has to reach other and not the entry before it, which would happen if the refused
    // offer had shifted the places.
    handle.stop();
    Step();
    EXPECT_TRUE(tasks.IsBlocking("b")) << "the stored task is untouched";
    EXPECT_FALSE(tasks.IsBlocking("c"));
    // Had the refused offer raised the blocking count, one disposal would leave it at 1 and the
    // block would wait on.
    tasks.DisposeTask(task->id());
    Step();
    EXPECT_FALSE(tasks.IsBlocking("b")) << "counted once, not once per offer";
}

// An id is made only when asked, before or after the task is added; either
// way the task is then found by it, and only while it is added.
TEST_F(HeartTaskManagerTest, ATaskIsFoundByItsIdWhenTheIdWasAskedBeforeOrAfterAdding) {
    auto before = Traced("before", std::nullopt);
    const std::string beforeId = before->id();
    tasks.AddHeartTask(before);
    auto after = Traced("after", std::nullopt);
    tasks.AddHeartTask(after);
    auto never = Traced("never", std::nullopt);
    tasks.AddHeartTask(never);
    // Asked after adding, so the manager has to learn of the id at this point for DisposeTask to
    // find the task.
    const std::string afterId = after->id();
    EXPECT_EQ(before->id(), beforeId) << "made once";
    EXPECT_NE(afterId, beforeId);
    tasks.DisposeTask(beforeId);
    tasks.DisposeTask(afterId);
    Step();
    EXPECT_FALSE(tasks.IsBlocking("before"));
    EXPECT_FALSE(tasks.IsBlocking("after"));
    // The task whose id was not asked for must not be taken along by the disposals of the others.
    EXPECT_TRUE(tasks.IsBlocking("never"));
    EXPECT_EQ(tasks.LiveTaskCount(), 1u);

    // Added again after its removal: a new entry, found by the same id.
    tasks.AddHeartTask(after);
    // Once removed, a task may be added again; the refusal of duplicates covers only tasks that
    // are still stored.
    EXPECT_TRUE(tasks.IsBlocking("after"));
    tasks.DisposeTask(afterId);
    Step();
    EXPECT_FALSE(tasks.IsBlocking("after"));
}

// A callback keeps what it captures until it is replaced or its task goes,
// whether it is small enough to be kept inside the task or not.
TEST_F(HeartTaskManagerTest, CallbacksReleaseWhatTheyCaptureWhenReplacedOrDropped) {
    auto small = std::make_shared<int>(1);
    // It is the padding in the closure below, 100 bytes beside the pointer, that makes the
    // callback large, not the array this points to.
    auto large = std::make_shared<std::array<char, 200>>();
    {
        auto task = Traced("b", 1.0f);
        task->onStart = [small] { ++*small; };
        task->onEnd = [large, padding = std::array<char, 100>{}] { (*large)[0] = padding[0]; };
        // One reference is the local variable and one the stored callback, so storing it left no
        // further copy behind.
        EXPECT_EQ(small.use_count(), 2);
        EXPECT_EQ(large.use_count(), 2);
        task->onStart();
        EXPECT_EQ(*small, 2);
        task->onStart = [] {};
        EXPECT_EQ(small.use_count(), 1) << "replaced";
        // Assigning null empties the callback, which then tests false; onEnd is unaffected.
        task->onStart = nullptr;
        EXPECT_FALSE(task->onStart);
        EXPECT_TRUE(task->onEnd);
    }
    EXPECT_EQ(large.use_count(), 1) << "dropped with its task";
}

TEST_F(HeartTaskManagerTest, TasksAddedByCallbacksStartAtTheNextTick) {
    auto parent = Traced("p", std::nullopt);
    parent->onStart = [this] {
        calls.push_back("start p");
        // Adds to the manager while its update is running. The new task must not be visited by
        // that same update, so c starts one step later, after the tick of its parent.
        tasks.AddHeartTask(Traced("c", std::nullopt));
    };
    tasks.AddHeartTask(parent);
    Step();
    EXPECT_THAT(calls, ElementsAre("start p"));
    Step();
    EXPECT_THAT(calls, ElementsAre("start p", "tick p", "start c"));
}

TEST_F(HeartTaskManagerTest, ClearAfterAFailedUpdateReleasesEveryTask) {
    auto failing = Traced("f", std::nullopt);
    // The exception leaves the update halfway, before the second task has had its turn. Clear has
    // to cope with that state and still drop both.
    failing->onStart = [] { throw std::runtime_error("start"); };
    auto kept = std::make_shared<int>(0);
    auto later = Traced("l", std::nullopt);
    later->onTick = [kept] {};
    std::weak_ptr<int> watch = kept;
    // Now the closure is the one owner of the value. The resets of the two tasks below leave the
    // manager as their sole owner, so watch can expire only through Clear.
    kept.reset();
    tasks.AddHeartTask(failing);
    tasks.AddHeartTask(later);
    failing.reset();
    later.reset();
    EXPECT_THROW(Step(), std::runtime_error);
    tasks.Clear();
    EXPECT_TRUE(watch.expired()) << "what a dropped task's callbacks hold is released";
}

TEST_F(HeartTaskManagerTest, TaskEndsAtTheFirstTickAfterAPauseLongerThanItsLifeTime) {
    // The block starts at tick 1 and its task at tick 2. The 60 seconds then exceed the life time
    // of 2, so tick 3 ends the task once, with no ticks to catch up, and tick 4 releases the block
    // and starts the next one.
    StartRun(
        {{"a", {Program("onEnterScene", {Block("w", "traced", {{"SECONDS", "2"}}), Say("n")})}}});
    Tick(2);
    Advance(60);  // the app was paused; the wall clock ran on
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 start w@a expecting 2", "2 task start w",
                                    "3 task end w", "4 stop w@a", "4 start n@a"));
}

TEST_F(HeartTaskManagerTest, StopDropsTasksWithoutEndCallbacks) {
    StartRun({{"a", {Program("onEnterScene", {Block("w", "traced", {{"SECONDS", "1"}})})}}});
    Tick(2);
    manager.Stop();
    // Goes well past the life time of 1 second, so a task that had survived the stop would end in
    // the next run and leave a "task end w" in the trace.
    Advance(5);
    StartRun({{"a", {Program("onEnterScene", {Say("fresh")})}}});
    Tick();
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 start w@a expecting 1", "2 task start w",
                                    "2 stop w@a", "2 stopped manual", "2 run", "3 start fresh@a"));
}

TEST_F(HeartTaskManagerTest, CallbackThatStopsTheRunOutlivesItsOwnTask) {
    Heart(context).RegisterFunction(
        {{"stopper",
          [this](const ParamMap&, const std::string& blockId, const std::string& entityId,
                 RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
              auto task = std::make_shared<HeartTask>(blockId, entityId);
              task->blocking = true;
              // The manager holds the only reference to the task and its callback.
              task->onStart = [this, &runtime, label = std::string(40, 's')] {
                  // Drops the task whose onStart is running now. The closure must live until it
                  // returns, because label is read on the next line. At 40 characters the text is
                  // too long for the inline storage of common string classes, so a closure
                  // destroyed early would be likely to show.
                  runtime.Stop();
                  calls.push_back(label.substr(0, 4));
              };
              runtime.AddHeartTask(task);
              return std::nullopt;
          }}});
    StartRun({{"a", {Program("onEnterScene", {Block("s", "stopper")})}}});
    Tick(2);
    EXPECT_THAT(calls, ElementsAre("ssss"));
    // The stop was asked for inside the update of the tasks and still leaves no task behind once
    // the tick is over.
    EXPECT_EQ(tasks.LiveTaskCount(), 0u);
    EXPECT_FALSE(data.GetIsRunning());
}

TEST_F(HeartTaskManagerTest, BehaviourHoldingAnotherBlockHoldsThatBlockOnly) {
    Heart(context).RegisterFunction(
        {{"holdOther",
          [](const ParamMap& params, const std::string&, const std::string& entityId,
             RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
              // The task is filed under the block named in the parameter, not under the block that
              // runs the behaviour. So h stops at tick 2 and n starts, while "elsewhere" stays
              // blocked by a task without a life time.
              auto task = std::make_shared<HeartTask>(params.At("BLOCK"), entityId);
              task->blocking = true;
              runtime.AddHeartTask(task);
              return std::nullopt;
          }}});
    StartRun({{"a",
               {Program("onEnterScene", {Block("h", "holdOther", {{"BLOCK", "elsewhere"}}),
                                         Block("n", "unknownType")})}}});
    Take();
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("1 start h@a", "2 stop h@a", "2 start n@a"));
    EXPECT_TRUE(tasks.IsBlocking("elsewhere"));
    EXPECT_FALSE(tasks.IsBlocking("h"));
}

// Tasks come from their manager's pool; one kept past its manager's end
// (by a behaviour's callback, say) still frees into a live pool.
TEST(TaskPoolTest, TasksMayOutliveTheirManagerAndTheirRoomIsReused) {
    engine::Engine engine;
    std::shared_ptr<HeartTask> kept;
    {
        HeartTaskManager manager;
        auto first = manager.NewHeartTask("b", "a");
        // Kept for comparing addresses only; it is not followed once the task is gone.
        const HeartTask* room = first.get();
        first.reset();
        auto second = manager.NewHeartTask("b", "a");
        EXPECT_EQ(second.get(), room) << "a task let go lends its room to the next";
        EXPECT_NE(second->id(), "");
        manager.AddHeartTask(second);
        // A second task, alive beside the first, that stays referenced from outside the scope when
        // the manager and the other task go.
        kept = manager.NewHeartTask("c", "a");
        manager.AddHeartTask(kept);
    }
    // Writes into the task after its manager is destroyed, so the memory of the pool must still be
    // there.
    kept->onEnd = [] {};
    kept.reset();  // the last block back ends the pool (the sanitizers see a fault)
}

}  // namespace
}  // namespace runtime_test
