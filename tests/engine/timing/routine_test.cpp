/*
 * Checks how coroutine tasks start, resume, fail and are freed. Small routines await waits handed
 * out by a CompletionSource, and each test decides when that source completes or goes away. The
 * outcome is read from the task itself, from the steps the bodies recorded, from the errors that
 * reached the log, and from a count of probe objects living as locals in many of the routine
 * frames. The fixture zeroes that count before a test and expects zero again afterwards, so a
 * probed frame that leaks fails the test that created it.
 */
#include "engine/timing/routine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Counts live instances, so a test can see which frames are still allocated.
struct FrameProbe {
    static inline int live = 0;
    FrameProbe() { ++live; }
    // An implicit copy would lower the count in its destructor without having raised it in a
    // constructor.
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { --live; }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FrameProbe::live = 0;
        Log::SetConsoleOutput(false);
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        listener_ = Log::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        Log::SetConsoleOutput(true);
        // TearDown runs after the test body has returned, so its local tasks and sources are
        // already destroyed when the count is checked.
        EXPECT_EQ(FrameProbe::live, 0) << "a frame outlived the test";
    }

    std::vector<std::string> errors;
    std::vector<std::string> steps;

  private:
    int listener_ = 0;
};

// The wait is a by-value parameter and so lives in the frame, while steps is only referenced and
// must outlive every suspended routine; the tests pass the fixture's member.
Task<int> Leaf(Awaitable<int> wait, std::vector<std::string>& steps) {
    FrameProbe probe;
    steps.push_back("leaf start");
    int value = co_await wait;
    steps.push_back("leaf resumed");
    co_return value + 1;
}

Task<int> Middle(Awaitable<int> wait, std::vector<std::string>& steps) {
    FrameProbe probe;
    // The task returned by Leaf is a temporary kept in this frame while it is suspended, so
    // destroying Middle's frame destroys Leaf's too. Each pending Middle chain therefore counts as
    // two live probes.
    int value = co_await Leaf(wait, steps);
    steps.push_back("middle resumed");
    co_return value * 2;
}

Task<> VoidChain(Awaitable<> wait, std::vector<std::string>& steps) {
    FrameProbe probe;
    auto inner = [](Awaitable<> wait, std::vector<std::string>& steps) -> Task<> {
        FrameProbe probe;
        co_await wait;
        steps.push_back("inner resumed");
    };
    co_await inner(wait, steps);
    steps.push_back("outer resumed");
}

Task<int> Ready(int value) { co_return value; }

TEST_F(RoutineTest, StartsEagerlyAndPassesResultsUpNestedAwaits) {
    CompletionSource<int> source;
    Task<int> task = Middle(source.Wait(), steps);
    EXPECT_EQ(steps, std::vector<std::string>{"leaf start"});
    EXPECT_FALSE(task.IsDone());
    EXPECT_THROW(task.Result(), std::logic_error);

    // Both routines finish inside this call: Leaf returns 20 + 1 = 21 and Middle doubles it to 42.
    source.SetResult(20);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(steps, (std::vector<std::string>{"leaf start", "leaf resumed", "middle resumed"}));

    CompletionSource<> done;
    steps.clear();
    Task<> voidTask = VoidChain(done.Wait(), steps);
    EXPECT_TRUE(steps.empty());
    done.SetResult();
    ASSERT_TRUE(voidTask.IsDone());
    voidTask.Result();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner resumed", "outer resumed"}));

    // A finished task, awaited as an lvalue twice and as a temporary, continues at once.
    auto awaitFinished = []() -> Task<int> {
        Task<int> ready = Ready(5);
        int first = co_await ready;
        int second = co_await ready;
        co_return first + second + co_await Ready(1);
    };
    Task<int> finished = awaitFinished();
    ASSERT_TRUE(finished.IsDone());
    // 5 + 5 + 1: the second await of the same task yields its value again, so awaiting an lvalue
    // does not use the result up.
    EXPECT_EQ(finished.Result(), 11);

    // An awaitable without value over a valued wait; an already completed source is ready.
    CompletionSource<bool> flag;
    flag.SetResult(true);
    auto ignoreValue = [](Awaitable<> wait) -> Task<> { co_await wait; };
    Task<> ignored = ignoreValue(flag.Wait());
    EXPECT_TRUE(ignored.IsDone());
}

Task<int> Throwing(Awaitable<> wait) {
    FrameProbe probe;
    co_await wait;
    throw std::runtime_error("wand broke");
}

Task<int> Catching(Awaitable<> wait, std::string& caught) {
    try {
        // The await rethrows Throwing's exception in this frame, inside the try block, so the
        // handler below sees it and the routine goes on to return -1.
        co_return co_await Throwing(wait);
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    co_return -1;
}

TEST_F(RoutineTest, ExceptionsPropagateThroughAwaitsAndAreLoggedWhenDetached) {
    CompletionSource<> source;
    Task<int> owned = Throwing(source.Wait());
    std::string caught;
    Task<int> catching = Catching(source.Wait(), caught);
    // Three routines now wait on one source and fail alike. The owned one keeps its exception for
    // Result, the catching one handles it, and only the detached one has nobody to tell, hence the
    // single logged error.
    Throwing(source.Wait()).Detach();

    EXPECT_NO_THROW(source.SetResult());
    EXPECT_THROW(owned.Result(), std::runtime_error);
    EXPECT_EQ(catching.Result(), -1);
    EXPECT_EQ(caught, "wand broke");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("wand broke"), std::string::npos);

    // A routine that failed before it was detached is reported on Detach.
    auto failsAtOnce = []() -> Task<> {
        throw std::logic_error("no stage");
        // Never reached, but its presence makes the lambda a coroutine; without it the exception
        // would leave the call itself instead of being stored in the task.
        co_return;
    };
    Task<> failed = failsAtOnce();
    // The body has already thrown, yet nothing more is logged while a Task still owns the failure.
    EXPECT_TRUE(errors.size() == 1u);
    failed.Detach();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("no stage"), std::string::npos);
}

TEST_F(RoutineTest, DetachedRoutineFreesItselfWhenItFinishes) {
    CompletionSource<int> source;
    Middle(source.Wait(), steps).Detach();
    EXPECT_EQ(FrameProbe::live, 2);
    source.SetResult(1);
    EXPECT_EQ(FrameProbe::live, 0);
    EXPECT_EQ(steps.back(), "middle resumed");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineTest, DroppingAPendingTaskFreesItsChainAndNothingResumes) {
    CompletionSource<int> source;
    {
        Task<int> task = Middle(source.Wait(), steps);
        EXPECT_EQ(FrameProbe::live, 2);
    }
    EXPECT_EQ(FrameProbe::live, 0);
    source.SetResult(1);
    EXPECT_EQ(steps, std::vector<std::string>{"leaf start"});

    // Move assignment drops the frame it replaces.
    CompletionSource<int> other;
    Task<int> task = Middle(other.Wait(), steps);
    task = Ready(3);
    // Ready holds no probe, so zero here means both frames of the replaced chain are gone.
    EXPECT_EQ(FrameProbe::live, 0);
    EXPECT_EQ(task.Result(), 3);
}

TEST_F(RoutineTest, AbandonedWaitDestroysDetachedChainsAndLeavesOwnedOnesToTheirOwner) {
    // The optional lets the test destroy the source at a chosen moment.
    std::optional<CompletionSource<int>> source(std::in_place);
    Awaitable<int> keptView = source->Wait();  // views do not keep the wait alive
    Middle(keptView, steps).Detach();
    Middle(keptView, steps).Detach();
    Task<int> owned = Middle(keptView, steps);
    Task<int> laterDetached = Middle(keptView, steps);
    // Four chains of two frames each: two detached, two still owned.
    EXPECT_EQ(FrameProbe::live, 8);

    std::optional<CompletionSource<int>> copy = source;
    source.reset();
    EXPECT_EQ(FrameProbe::live, 8) << "a copy still holds the wait";
    copy.reset();

    EXPECT_EQ(FrameProbe::live, 4) << "both detached chains are freed at once";
    EXPECT_FALSE(owned.IsDone());
    laterDetached.Detach();
    EXPECT_EQ(FrameProbe::live, 2) << "detaching an abandoned chain frees it";
    owned = Task<int>();
    EXPECT_EQ(FrameProbe::live, 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "leaf resumed"), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineTest, AwaitingAnAbandonedWaitNeverResumes) {
    auto view = CompletionSource<int>().Wait();  // the source is gone already

    Middle(view, steps).Detach();
    EXPECT_EQ(FrameProbe::live, 0);

    // An abandoned owned chain, later awaited by a detached routine, takes it along.
    Task<int> frozen = Middle(view, steps);
    auto awaitFrozen = [](Task<int> frozen, std::vector<std::string>& steps) -> Task<> {
        FrameProbe probe;
        co_await frozen;
        steps.push_back("resumed after abandoned task");
    };
    Task<> outer = awaitFrozen(std::move(frozen), steps);
    // The outer frame plus Middle and Leaf. The frozen task was moved into a by-value parameter,
    // so it belongs to the outer frame and dies with it.
    EXPECT_EQ(FrameProbe::live, 3);
    outer.Detach();
    EXPECT_EQ(FrameProbe::live, 0);

    CompletionSource<> gate;
    auto awaitLater = [](Awaitable<> gate, Awaitable<int> view) -> Task<> {
        FrameProbe probe;
        co_await gate;
        co_await view;
        ADD_FAILURE() << "resumed past an abandoned wait";
    };
    awaitLater(gate.Wait(), view).Detach();
    EXPECT_EQ(FrameProbe::live, 1);
    gate.SetResult();  // resumes into the abandoned wait, which destroys the routine
    EXPECT_EQ(FrameProbe::live, 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "leaf resumed"), 0);
}

TEST_F(RoutineTest, CompletingResumesEveryWaiterInsideTheCall) {
    std::optional<CompletionSource<std::string>> source(std::in_place);
    std::vector<std::string> seen;
    // The name is taken by value because the string built for the call is gone by the time the
    // routine resumes.
    auto waiter = [](Awaitable<std::string> wait, std::vector<std::string>& seen,
                     std::string name) -> Task<> {
        FrameProbe probe;
        seen.push_back(name + ":" + co_await wait);
    };
    Task<> first = waiter(source->Wait(), seen, "first");
    Task<> second = waiter(source->Wait(), seen, "second");

    EXPECT_FALSE(source->IsCompleted());
    source->SetResult("go");
    EXPECT_TRUE(source->IsCompleted());
    EXPECT_EQ(seen, (std::vector<std::string>{"first:go", "second:go"}));
    EXPECT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_FALSE(source->TrySetResult("again"));
    EXPECT_THROW(source->SetResult("again"), std::logic_error);

    // An earlier waiter may drop a later waiter, and the completing handle, mid-completion.
    std::optional<CompletionSource<>> next(std::in_place);
    std::optional<Task<>> later;
    auto dropper = [](std::optional<Task<>>& later,
                      std::optional<CompletionSource<>>& next) -> Task<> {
        co_await next->Wait();  // holds no view of the wait past this line
        later.reset();
        next.reset();
    };
    // Has to wait before the later routine does: waiters resume in the order they began waiting,
    // so this one runs while the other is still pending.
    Task<> drops = dropper(later, next);
    // The closure is a temporary that dies with this statement while its routine stays suspended,
    // so what the body needs comes in as parameters, not captures.
    later = [](Awaitable<> wait, std::vector<std::string>& seen) -> Task<> {
        FrameProbe probe;
        co_await wait;
        seen.push_back("dropped waiter resumed");
    }(next->Wait(), seen);
    EXPECT_TRUE(next->TrySetResult());
    EXPECT_TRUE(drops.IsDone());
    // Still the two entries from the first half, so the dropped waiter never ran.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace engine
