/*
 * Checks the timer service's waits on frames, game time, real time and conditions, both with a
 * callback and as awaitables that coroutines suspend on. Small helper routines suspend on a wait
 * handed to them and write how it ended into an Outcome, which the test reads between frames. The
 * harness advances 0.1 s a frame unless a step is given, so due moments can be counted. Cancelling
 * goes through a token whose stored function completes the wait with false. The timer goes with
 * the loaded scene: after a scene change there is another instance and the pending waits are
 * dropped.
 */
#include "framework/core/timer_helper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Records how a routine's wait ended: -1 pending, 0 false, 1 true.
struct Outcome {
    int result = -1;
    // Counts completions, so a routine resumed for the same wait twice would show.
    int resumed = 0;
};

// The wait is taken by value and so lives in the coroutine frame while suspended. The Outcome is
// only pointed to and must outlive the wait.
Task<> AwaitBool(Awaitable<bool> wait, Outcome* out) {
    bool ok = co_await wait;
    out->result = ok ? 1 : 0;
    ++out->resumed;
}

Task<> AwaitPlain(Awaitable<> wait, Outcome* out) {
    co_await wait;
    out->result = 1;
    ++out->resumed;
}

// A routine frame that counts its own destruction.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};
// The guard is a local of the coroutine, so it is destroyed when the routine ends or when its
// suspended frame is freed. One destruction with no resumption therefore means the frame was freed
// without going on.
Task<> GuardedWait(Awaitable<> wait, int* destroyed, int* resumed) {
    FrameGuard guard{destroyed};
    co_await wait;
    ++*resumed;
}

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Lobby", [](Scene&) {});
        h.engine().scenes().Register("IDE", [](Scene&) {});
        h.LoadScene("Lobby");
        // Fetched after the scene is loaded, because loading a scene changes the instance.
        timer = TimerHelper::GetInstance();
    }
    // Declared before the harness so that they outlive it: a routine frame freed while the harness
    // goes down still writes to destroyed.
    int destroyed = 0, resumed = 0;
    test::Harness h{0.1};
    TimerHelper* timer = nullptr;
};

}  // namespace

TEST_F(TimerTest, FrameWaitsFallDueAtTheNthUpdate) {
    struct Case {
        int frames;
        int dueAtUpdate;
    };
    // A wait of 0 frames falls due at the first update, as a wait of 1 does; one of 3 is still
    // pending after updates 1 and 2.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        Outcome out;
        auto task = AwaitPlain(timer->WaitFrame(c.frames), &out);
        for (int update = 1; update <= 4; ++update) {
            h.Frame();
            EXPECT_EQ(out.result == 1, update >= c.dueAtUpdate)
                << "frames " << c.frames << " update " << update;
        }
    }
    int calls = 0;
    timer->WaitFrame(2, [&] { ++calls; });
    // The wait is due at the second frame; the third shows that the callback is not called again.
    h.Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ZeroGameTimeWaitsAFrameAndDeadlinesHoldToTheEnd) {
    Outcome zero, one;
    auto t0 = AwaitPlain(timer->WaitTime(0), &zero);
    auto t1 = AwaitPlain(timer->WaitTime(0.3), &one);
    EXPECT_EQ(zero.result, -1);  // never within the call
    h.Frame();
    EXPECT_EQ(zero.result, 1);
    h.Frame();  // 0.2 s in all
    EXPECT_EQ(one.result, -1);
    // Comes to 0.299 s, just short of the deadline; the next step brings it to 0.301 s. Stepping
    // to either side avoids resting the test on an exact sum of tenths.
    h.Frame(0.099);
    EXPECT_EQ(one.result, -1);
    h.Frame(0.002);
    EXPECT_EQ(one.result, 1);
}

TEST_F(TimerTest, AZeroSecondWaitMadeDuringTheUpdateFallsDueOnTheNextFrame) {
    // Registered from the frame pass, before the game-time pass of the same
    // update reads the clock: its deadline equals that clock, which is not past it.
    int frame = -1;
    timer->WaitFrame(1, [&] { timer->WaitTime(0, [&] { frame = h.engine().time().frameCount; }); });
    h.Frame();
    // The outer callback has run in this frame and registered the inner wait, so this count is the
    // base for the expected plus one.
    const long registeredIn = h.engine().time().frameCount;
    EXPECT_EQ(frame, -1);
    h.Frame();
    EXPECT_EQ(frame, registeredIn + 1);
}

TEST_F(TimerTest, RealTimeWaitsRunOnRealTimeNotGameTime) {
    Outcome out;
    std::string fired;
    auto task = AwaitPlain(timer->WaitRealTime(0.5), &out);
    timer->WaitRealTime(0.5, [&] { fired = "real"; });
    // The real clock still gains 0.1 s a frame: after five frames, at about 0.5 s, the wait is
    // still pending, and the sixth completes it.
    h.engine().time().timeScale = 0;  // game time stands still
    h.Frames(5);
    EXPECT_EQ(out.result, -1);
    h.Frame();
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(fired, "real");
}

TEST_F(TimerTest, CancelCompletesWithFalseOnceAndRemovesTheWait) {
    auto token = MakeCancelToken();
    Outcome out;
    auto task = AwaitBool(timer->WaitTime(2, token), &out);
    h.RunFor(1.0);
    token->Cancel();
    EXPECT_EQ(out.result, 0);
    // The entry leaves the list during the cancel itself, with no frame in between.
    EXPECT_EQ(timer->PendingGameTime(), 0u);
    token->Cancel();
    // Runs past the original deadline of 2 s, where an entry left behind would resume the routine
    // again.
    h.RunFor(2.0);
    EXPECT_EQ(out.resumed, 1);
}

TEST_F(TimerTest, CancelAfterCompletionDoesNothing) {
    auto token = MakeCancelToken();
    Outcome out;
    auto task = AwaitBool(timer->WaitFrame(1, token), &out);
    h.Frame();
    EXPECT_EQ(out.result, 1);
    // Completion clears the token's function, so the cancel below finds nothing to call.
    EXPECT_FALSE(token->cancelFunc);
    token->Cancel();
    EXPECT_EQ(out.resumed, 1);
}

TEST_F(TimerTest, SecondWaitOnATokenReplacesTheFirstsAction) {
    auto token = MakeCancelToken();
    Outcome first, second;
    auto t1 = AwaitBool(timer->WaitTime(1, token), &first);
    // A token holds one cancel function, and this registration overwrites the first wait's. The
    // first wait can then no longer be cancelled through the token and runs to its deadline.
    auto t2 = AwaitBool(timer->WaitTime(1, token), &second);
    token->Cancel();
    EXPECT_EQ(first.result, -1);
    EXPECT_EQ(second.result, 0);
    h.RunFor(1.2);
    EXPECT_EQ(first.result, 1);
}

TEST_F(TimerTest, CallbackCancellingAnotherDueWaitSkipsIt) {
    auto token = MakeCancelToken();
    Outcome other;
    // Both waits are due in the same frame, and this callback cancels the other while the pass is
    // under way. The other must end once with false and not be completed again as one of the due
    // waits.
    timer->WaitTime(0.05, [&] { token->Cancel(); });
    auto task = AwaitBool(timer->WaitTime(0.05, token), &other);
    h.Frame();
    EXPECT_EQ(other.result, 0);
    EXPECT_EQ(other.resumed, 1);
    h.Frames(3);
    EXPECT_EQ(other.resumed, 1);
}

TEST_F(TimerTest, WaitUntilCompletesAtTheNextUpdate) {
    bool flag = true;
    Outcome out;
    auto task = AwaitPlain(timer->WaitUntil([&] { return flag; }), &out);
    EXPECT_EQ(out.result, -1);
    h.Frame();
    EXPECT_EQ(out.result, 1);
}

TEST_F(TimerTest, FailingCallbackEndsThePassesAndLaterFramesGoOn) {
    Outcome later;
    // The exception ends the update's passes, so the game-time wait is not looked at in this
    // frame. It stays registered and completes one frame later.
    timer->WaitFrame(1, [] { throw std::runtime_error("bad callback"); });
    auto task = AwaitPlain(timer->WaitTime(0.05), &later);  // the pass after frames
    h.Frame();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "bad callback"));
    EXPECT_EQ(later.result, -1);
    h.Frame();
    EXPECT_EQ(later.result, 1);

    auto failing =
        AwaitPlain(timer->WaitUntil([]() -> bool { throw std::runtime_error("x"); }), &later);
    h.Frame();
    // A condition that throws is taken off the list, or it would fail again at each update.
    EXPECT_EQ(timer->PendingConditions(), 0u);
}

TEST_F(TimerTest, WaitsDroppedWithTheSceneNeverResumeAndAreFreed) {
    int calls = 0;
    auto token = MakeCancelToken();
    Outcome cancelled;
    // Detached, so no Task object in the test owns the frame; it has to be freed when the scene
    // drops the wait.
    GuardedWait(timer->WaitTime(0.5), &destroyed, &resumed).Detach();
    auto owned = AwaitBool(timer->WaitTime(0.5, token), &cancelled);
    timer->WaitTime(0.5, [&] { ++calls; });

    h.LoadScene("IDE");
    EXPECT_EQ(destroyed, 1);  // the detached routine's frame is gone
    h.RunFor(1.0);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(calls, 0);
    token->Cancel();  // its service is gone: nothing to complete, nothing touched
    EXPECT_EQ(cancelled.result, -1);
    // The old pointer is only compared here, since the service it pointed to went with the
    // previous scene.
    EXPECT_NE(TimerHelper::GetInstance(), timer);
}

TEST_F(TimerTest, PassesRunConditionsThenRealTimeThenFramesThenGameTime) {
    std::vector<std::string> order;
    auto record = [&](const char* kind) { return [&order, kind] { order.push_back(kind); }; };
    // Registered in the reverse order of the passes, all due at the first update.
    timer->WaitTime(0.05, record("game"));
    timer->WaitFrame(1, record("frame"));
    timer->WaitRealTime(0.05, record("real"));
    // The callback comes in as a parameter and not as a capture: captures live in the temporary
    // closure, which is gone after this statement, while parameters are kept in the coroutine
    // frame.
    auto condition = [](std::function<void()> then) -> Task<> {
        auto holds = TimerHelper::GetInstance()->WaitUntil([] { return true; });
        co_await holds;
        then();
    }(record("condition"));
    h.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"condition", "real", "frame", "game"}));
}

namespace {

// Waits one frame once the first wait is over, as a routine of steps does.
Task<> ThenOneFrame(Awaitable<> first, int* frameWaitsDone) {
    co_await first;
    co_await TimerHelper::GetInstance()->WaitFrame(1);
    ++*frameWaitsDone;
}

}  // namespace

TEST_F(TimerTest, AFrameWaitStartedByAnEarlierPassCountsFromTheNextUpdate) {
    int afterCondition = 0, afterRealTime = 0, afterGameTime = 0;
    auto t1 = ThenOneFrame(timer->WaitUntil([] { return true; }), &afterCondition);
    auto t2 = ThenOneFrame(timer->WaitRealTime(0.05), &afterRealTime);
    auto t3 = ThenOneFrame(timer->WaitTime(0.05), &afterGameTime);
    // All three first waits end in this update. The frame pass comes after conditions and real
    // time, so it must not count the one-frame waits those passes have just started.
    h.Frame();
    EXPECT_EQ(afterCondition + afterRealTime + afterGameTime, 0);
    h.Frame();
    EXPECT_EQ(afterCondition, 1);
    EXPECT_EQ(afterRealTime, 1);
    EXPECT_EQ(afterGameTime, 1);
}

// The scan tests conditions before it completes them. When a later one throws, an earlier one that
// held is not completed, and its result must not be kept for the next update.
TEST_F(TimerTest, AConditionScanBrokenOffByAFailureIsTestedAfresh) {
    bool flag = true;
    Outcome out;
    auto task = AwaitPlain(timer->WaitUntil([&] { return flag; }), &out);
    Outcome dropped;
    auto failing = AwaitPlain(
        timer->WaitUntil([]() -> bool { throw std::runtime_error("cannot tell"); }), &dropped);
    h.Frame();  // the first condition was queued when the second failed
    EXPECT_EQ(out.result, -1);
    flag = false;  // no longer holds when it is tested again
    h.Frame();
    EXPECT_EQ(out.result, -1);
    flag = true;
    h.Frame();
    EXPECT_EQ(out.result, 1);
}

TEST_F(TimerTest, AFailingConditionIsReportedOnceWithItsOwnError) {
    Outcome dropped;
    auto failing = AwaitPlain(
        timer->WaitUntil([]() -> bool { throw std::runtime_error("cannot tell"); }), &dropped);
    h.Frame();
    // Counts the error lines instead of searching for one, so that a second report of the same
    // failure would be noticed.
    long errors = std::count_if(h.log().begin(), h.log().end(),
                                [](const auto& line) { return line.level == LogLevel::Error; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "cannot tell"));
    EXPECT_EQ(timer->PendingConditions(), 0u);
}

TEST_F(TimerTest, CancellableWaitWithoutATokenIsRefused) {
    EXPECT_THROW(timer->WaitTime(1, CancelTokenPtr{}), std::invalid_argument);
    // The refusal leaves no entry behind.
    EXPECT_EQ(timer->PendingGameTime(), 0u);
}

namespace {

// Three levels of routines over cancellable frame waits, as timed sequences
// are written: a looping sequence of steps of key frames.
struct Channel {
    // Belongs to the key frame now being waited on and is replaced when the next one starts.
    CancelTokenPtr token;
    int shown = 0;
};
// Stores its token in the channel before suspending, so the test can cancel whichever wait is
// current. A cancelled key frame is not counted as shown.
Task<bool> KeyFrame(Channel* c, int frames) {
    auto token = MakeCancelToken();
    c->token = token;
    bool ok = co_await TimerHelper::GetInstance()->WaitFrame(frames, token);
    if (ok) ++c->shown;
    co_return ok;
}
// Passes the first false upwards, so one cancel ends all the levels. The reference stays valid
// because Looping keeps the vector in its own frame while it awaits this routine.
Task<bool> Steps(Channel* c, const std::vector<int>& frames) {
    for (int f : frames) {
        bool ok = co_await KeyFrame(c, f);
        if (!ok) co_return false;
    }
    co_return true;
}
// Takes the list by value because the routine is detached and outlives the caller's temporary.
Task<> Looping(Channel* c, std::vector<int> frames, int* ended) {
    do {
        bool ok = co_await Steps(c, frames);
        if (!ok) break;
    } while (true);
    ++*ended;
}

}  // namespace

TEST_F(TimerTest, NestedRoutinesLoopOverWaitsAndStopWhenCancelled) {
    Channel c;
    int ended = 0;
    Looping(&c, {1, 2, 1}, &ended).Detach();
    h.Frames(12);  // 4 frames a round
    // A round of 1 + 2 + 1 frames shows three key frames, so 12 frames make three rounds and 9
    // shown.
    EXPECT_EQ(c.shown, 9);
    auto token = c.token;
    token->Cancel();
    // The false travels from KeyFrame through Steps to Looping within the Cancel call, without a
    // frame.
    EXPECT_EQ(ended, 1);
    h.Frames(4);
    EXPECT_EQ(c.shown, 9);
}
