#pragma once
// A fresh runtime context per test, a fake wall clock, the log, stub
// behaviours and a journal of every runtime event, stamped with its tick.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/timing/wall_clock.h"
#include "runtime/event_bus.h"
#include "runtime/heart.h"
#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"

namespace runtime_test {

using HeartStruct::BlockList;
using HeartStruct::CompiledEntity;

BlockData Block(std::string id, std::string type, ParamMap params = {});
inline BlockData Say(std::string id) { return Block(std::move(id), "say"); }
BlockData Loop(std::string id, std::optional<std::string> num, BlockList body);
BlockData Then(std::string id, std::string target, BlockList body);
// An EVENT block of `eventType` followed by the blocks.
BlockList Program(const std::string& eventType, BlockList blocks);

// Lines such as "3 start b1@a", "4 stop b1@a", "5 idle", "6 stopped manual".
class Journal : public std::enable_shared_from_this<Journal> {
  public:
    explicit Journal(const int& tick) : tick_(tick) {}
    void ListenTo(HeartMember::EventBus& bus);
    void Write(const std::string& line) { lines_.push_back(std::to_string(tick_) + " " + line); }
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

    void OnRun(HeartMember::Event<HeartStruct::EmptyArgs>&, const HeartStruct::EmptyArgs&) {
        Write("run");
    }
    void OnDebug(HeartMember::Event<HeartStruct::EmptyArgs>&, const HeartStruct::EmptyArgs&) {
        Write("debug");
    }
    void OnIdle(HeartMember::Event<HeartStruct::EmptyArgs>&, const HeartStruct::EmptyArgs&) {
        Write("idle");
    }
    void OnStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs& args) {
        Write(args.isManual ? "stopped manual" : "stopped auto");
    }
    void OnStepStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                     const HeartStruct::StepStartArgs& args);
    void OnStepStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                    const HeartStruct::StepStopArgs& args) {
        Write("stop " + args.currBlock.id + "@" + args.entityId);
    }

  private:
    const int& tick_;
    std::vector<std::string> lines_;
};

class RuntimeFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stub behaviours:
    //   "say"    does nothing; the block passes at the next step
    //   "wait"   a blocking task of SECONDS wall-clock seconds, stated as expected life time
    //   "traced" as "wait", journaling the task's start, tick and end callbacks
    //   "hold"   a blocking task without life time; its handle goes to held[block id]
    //   "boom"   throws std::runtime_error
    //   "push"   queues the dynamic block [say BLOCK] for actor TARGET
    //   "await"  returns an awaitable; its completion goes to completions[block id]
    void InstallStubs();

    void Tick(int count = 1);
    void Advance(double seconds);
    // Loads the actors as group "scene1", runs it and sends each "onEnterScene".
    void StartRun(std::vector<CompiledEntity> actors);
    std::vector<std::string> Take() { return journal->Take(); }
    bool Logged(const std::string& line) const;

    engine::Engine engine_;  // its wall clock and log, fresh for each test
    // Current while the test runs, so GetInstance() hands out its parts.
    HeartMember::RuntimeContext context;
    HeartMember::RuntimeManager& manager = context.runtimeManager;
    HeartMember::RuntimeData& data = context.runtimeData;
    HeartMember::EventBus& bus = context.eventBus;
    HeartMember::HeartTaskManager& tasks = context.heartTaskManager;

    int tick = 0;
    engine::WallClock::TimePoint now{std::chrono::seconds(1'700'000'000)};
    std::shared_ptr<Journal> journal;
    std::vector<std::string> behaviourCalls;  // "id@entity" of every behaviour called
    std::map<std::string, HeartMember::HeartTaskHandle> held;
    std::map<std::string, std::function<void()>> completions;
    std::vector<std::string> logs;

  private:
    int logListener_ = -1;
};

}  // namespace runtime_test
