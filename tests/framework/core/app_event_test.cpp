/*
 * Checks how an Event delivers its arguments to persistent handlers, added with AddListener, and
 * to once-only handlers, added to onceE. Send runs the persistent ones first and then the
 * once-only ones, which it drops. Handlers made by Record write a label and the percent into
 * calls, such as A1, so most tests read order and count from one list.
 */
#include "framework/core/app_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ProgressArgs {
    int percent = 0;
};
class ProgressEvent : public Event<ProgressArgs> {};

struct EventTest : ::testing::Test {
    ProgressEvent event;
    std::vector<std::string> calls;

    ProgressEvent::Handler Record(std::string label) {
        return [this, label](Event<ProgressArgs>& sender, const ProgressArgs& args) {
            EXPECT_EQ(&sender, &event);
            calls.push_back(label + std::to_string(args.percent));
        };
    }
};

TEST_F(EventTest, PersistentHandlersThenOnceOnlyHandlersWhichAreDropped) {
    event.AddListener(Record("A"));
    event.onceE.Add(Record("B"));
    event.AddListener(Record("C"));
    event.Send({1});
    event.Send({2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "C1", "B1", "A2", "C2"}));
}

// AddListener returns a handle for one registration, so two handlers that behave alike are told
// apart and only the first goes.
TEST_F(EventTest, RemoveListenerDropsOneRegistrationAndRemoveAllKeepsOnceOnlyHandlers) {
    auto first = event.AddListener(Record("A"));
    event.AddListener(Record("A"));
    event.RemoveListener(first);
    event.RemoveListener(first);  // no longer registered: ignored
    event.Send({1});
    EXPECT_EQ(calls, (std::vector<std::string>{"A1"}));

    calls.clear();
    auto once = event.onceE.Add(Record("X"));
    event.onceE.Remove(once);
    event.onceE.Add(Record("B"));
    event.RemoveAll();
    event.Send({2});
    EXPECT_EQ(calls, (std::vector<std::string>{"B2"}));
}

// The throw comes while persistent handlers run, before the once-only ones get their turn, so B
// stays queued.
TEST_F(EventTest, AThrowingHandlerStopsTheSendAndKeepsOnceOnlyHandlers) {
    event.AddListener([](auto&, auto&) { throw std::runtime_error("handler failed"); });
    event.AddListener(Record("A"));
    event.onceE.Add(Record("B"));
    EXPECT_THROW(event.Send({1}), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.onceE.size(), 1u);
}

// "again" is added while Send({1}) is running the once-only handlers. It must run neither in that
// send nor, having been used up by the second, in Send({3}).
TEST_F(EventTest, AOnceOnlyHandlerAddedDuringASendWaitsForTheNextOne) {
    event.onceE.Add([this](auto&, auto& args) {
        calls.push_back("first" + std::to_string(args.percent));
        event.onceE.Add(Record("again"));
    });
    event.Send({1});
    event.Send({2});
    event.Send({3});
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "again2"}));
}

TEST_F(EventTest, ConcurrentSubscriptionsAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::atomic<int> called = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto handler = [&](auto&, auto&) { ++called; };
                if (t % 2) {
                    event.AddListener(handler);
                } else {
                    event.onceE.Add(handler);
                }
            }
        });
    }
    // The threads are joined before Send, so only subscribing is concurrent. Odd threads add
    // persistent handlers and even ones once-only handlers; 4 * 500 = 2000 calls show that none
    // was lost.
    for (auto& t : threads) t.join();
    event.Send({0});
    EXPECT_EQ(called, kThreads * kEach);
}

}  // namespace
