// The undo step of a block that a stop of the runtime would otherwise skip: it
// runs once, at the first stop, unless the block ran or dismissed it first, and
// a guard kept after its runtime has gone touches nothing of it.
#include "blocks/steps/runtime_stop_guard.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "runtime/runtime_context.h"

namespace {

void Stop(HeartMember::RuntimeContext& context) { context.eventBus.stop.Send({}); }

struct GuardCase {
    const char* name;
    void (*before)(RuntimeStopGuard&);  // what the block does before the stops
    int runs;                           // how often the step runs in all
};

class RuntimeStopGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RuntimeStopGuardTest, StepRunsAtMostOnce) {
    const GuardCase& c = GetParam();
    engine::Engine engine;
    HeartMember::RuntimeContext context;
    int runs = 0;
    auto guard = RuntimeStopGuard::Start(context.eventBus, [&] { ++runs; });
    c.before(*guard);
    Stop(context);
    Stop(context);
    guard->Run();
    EXPECT_EQ(runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, RuntimeStopGuardTest,
    ::testing::Values(GuardCase{"LeftToTheStop", [](RuntimeStopGuard&) {}, 1},
                      GuardCase{"RunByTheBlock", [](RuntimeStopGuard& g) { g.Run(); }, 1},
                      GuardCase{"Dismissed", [](RuntimeStopGuard& g) { g.Dismiss(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RuntimeStopGuardLifeTest, StopOfTheRuntimeLetsTheGuardGo) {
    engine::Engine engine;
    HeartMember::RuntimeContext context;
    auto guard = RuntimeStopGuard::Start(context.eventBus, [] {});
    std::weak_ptr<RuntimeStopGuard> watched = guard;
    guard.reset();
    ASSERT_FALSE(watched.expired()) << "it waits for the stop";
    Stop(context);
    EXPECT_TRUE(watched.expired());
}

TEST(RuntimeStopGuardLifeTest, GuardKeptAfterItsRuntimeHasGoneStillEnds) {
    engine::Engine engine;
    int runs = 0;
    std::shared_ptr<RuntimeStopGuard> guard;
    {
        HeartMember::RuntimeContext context;
        guard = RuntimeStopGuard::Start(context.eventBus, [&] { ++runs; });
    }
    // A voice that ends after the runtime it started in: its block's end runs the step.
    guard->Run();
    guard->Dismiss();
    EXPECT_EQ(runs, 1);
}

}  // namespace
