/*
 * Checks the queue through which other threads hand work to the main thread: DispatchToMainThread
 * stores an action and a later engine frame runs it. Each test starts with a harness, a loaded
 * scene and a freshly initialised queue, posts actions that append to a vector, then steps frames
 * and compares what ran. The cases cover order, actions posted by actions, a throwing action, a
 * second Init, and posting from several threads while frames run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/core/thread_tool.h"

namespace {

class ThreadToolTest : public ::testing::Test {
  protected:
    ThreadToolTest() {
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
        ThreadTool::GetInstance()->Init();
    }

    // Declared before h and so destroyed after it: an action still queued while the harness goes
    // down would refer to a live vector.
    std::vector<int> ran;  // written by actions, read after frames
    engine::test::Harness h;
};

TEST_F(ThreadToolTest, ActionsPostedByAWorkerRunAtTheNextFrameInOrderOnce) {
    std::thread worker([&] {
        auto* dispatcher = ThreadTool::GetInstance();
        for (int i = 1; i <= 3; ++i) dispatcher->DispatchToMainThread([&, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs outside the main thread's frame
    h.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // Two further frames would show a repeated run as a size above 3.
    h.Frames(2);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ThreadToolTest, AnActionPostedByAnActionRunsAtTheFollowingFrame) {
    auto* dispatcher = ThreadTool::GetInstance();
    dispatcher->DispatchToMainThread([&, dispatcher] {
        ran.push_back(1);
        dispatcher->DispatchToMainThread([&] { ran.push_back(2); });
    });
    h.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    h.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ThreadToolTest, AFailingActionIsLoggedAndTheRestStillRun) {
    auto* dispatcher = ThreadTool::GetInstance();
    int failures = 0;
    dispatcher->DispatchToMainThread([&] { ran.push_back(1); });
    dispatcher->DispatchToMainThread([&] {
        ++failures;
        throw std::runtime_error("boom");
    });
    dispatcher->DispatchToMainThread([&] { ran.push_back(3); });
    // If a failure left its action in the queue, the second frame would raise failures to 2.
    h.Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "boom"));
}

TEST_F(ThreadToolTest, InitDropsWhatIsQueued) {
    ThreadTool::GetInstance()->DispatchToMainThread([&] { ran.push_back(1); });
    ThreadTool::GetInstance()->Init();
    h.Frame();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ThreadToolTest, ManyThreadsPostingWhileFramesRunLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 2000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
    std::atomic<int> offMainThread = 0;
    std::atomic<int> finished = 0;

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            auto* dispatcher = ThreadTool::GetInstance();
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher->DispatchToMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[t].push_back(i);
                });
                // Yields 20 times per worker, which gives frames a chance to run between posts.
                if (i % 100 == 0) std::this_thread::yield();
            }
            ++finished;
        });
    }
    // Frames run while the workers post, so takes and appends interleave.
    while (finished < kThreads) h.Frame();
    for (auto& w : workers) w.join();
    // Posts may have arrived after the last frame of the loop took its batch. All workers are done
    // by now, so one more frame runs the rest.
    h.Frame();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread)) << "thread " << t;
        // Order is checked per posting thread only; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
