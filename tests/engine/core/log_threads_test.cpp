// The log under several threads; run under the thread sanitizer by `make tsan`.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

constexpr int kWriters = 4;
constexpr int kLines = 300;

// Threads that each write kLines numbered lines ("w<writer> <n>") until joined.
class Writers {
  public:
    Writers() {
        for (int w = 0; w < kWriters; ++w)
            threads_.emplace_back([w] {
                for (int n = 0; n < kLines; ++n) Log::Info("w{} {}", w, n);
            });
    }
    ~Writers() { Join(); }
    void Join() {
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }

  private:
    std::vector<std::thread> threads_;
};

TEST(LogThreads, TheHarnessKeepsEveryLineOfEveryThreadOnceAndInItsOrder) {
    test::Harness h;
    Writers writers;
    for (int n = 0; n < kLines; ++n) Log::Warning("main {}", n);
    writers.Join();

    std::map<std::string, int> next;  // per thread: the number its next line must carry
    for (auto& line : h.log()) {
        auto space = line.text.find(' ');
        std::string who = line.text.substr(0, space);
        EXPECT_EQ(std::stoi(line.text.substr(space + 1)), next[who]++) << line.text;
    }
    EXPECT_EQ(next.size(), size_t(kWriters + 1));
    for (auto& [who, count] : next) EXPECT_EQ(count, kLines) << who;
}

TEST(LogThreads, ARemovedListenerIsNeverCalledAgainWhileOthersWrite) {
    test::Harness h;
    Writers writers;
    int lateCalls = 0;  // read and written only inside the listeners, one at a time
    for (int round = 0; round < 200; ++round) {
        // Everything the listener touches lives on this round's stack.
        std::atomic<bool> removed{false};
        int id = Log::AddListener([&removed, &lateCalls](LogLevel, const std::string&) {
            if (removed) ++lateCalls;
        });
        std::this_thread::yield();
        Log::RemoveListener(id);
        removed = true;
    }
    writers.Join();
    EXPECT_EQ(lateCalls, 0);
}

TEST(LogThreads, AListenerMayWriteAndRemoveItselfWhileOthersWrite) {
    test::Harness h;
    LogHub* hub = h.engine().services().log().get();
    std::atomic<int> removals{0};
    for (int w = 0; w < kWriters; ++w) {
        auto id = std::make_shared<int>();
        *id = hub->AddListener([hub, id, &removals](LogLevel, const std::string& text) {
            if (text.starts_with("echo")) return;
            hub->Write(LogLevel::Info, "echo " + text);
            hub->RemoveListener(*id);
            ++removals;
        });
    }
    Writers writers;
    writers.Join();
    EXPECT_EQ(removals, kWriters);
    EXPECT_EQ(h.log().size(), size_t(kWriters * kLines + kWriters));
    EXPECT_TRUE(h.LogContains("echo w"));
}

TEST(LogThreads, AThreadMayGoOnWritingWhileItsEngineGoes) {
    Log::SetConsoleOutput(false);  // the console's log, for the lines after the engine
    auto engine = std::make_unique<Engine>();
    Log::SetConsoleOutput(false);
    std::atomic<int> heard{0};
    Log::AddListener([&heard](LogLevel, const std::string&) { ++heard; });
    std::atomic<bool> stop{false};
    std::thread writer([&stop] {
        while (!stop) Log::Info("still writing");
    });
    while (heard < 100) std::this_thread::yield();
    engine.reset();
    const int atTheEnd = heard;
    stop = true;
    writer.join();
    Log::SetConsoleOutput(true);
    EXPECT_LE(heard - atTheEnd, 1);  // at most the line being delivered as the engine went
}

}  // namespace
}  // namespace engine
