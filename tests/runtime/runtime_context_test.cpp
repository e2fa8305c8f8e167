// Runtime contexts: GetInstance() hands out the parts of the newest live
// context, contexts share nothing, and what escapes a context outlives it safely.
#include <gmock/gmock.h>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using ::testing::ElementsAre;
using namespace HeartMember;

// Compares addresses, not contents, so a part that merely looks the same fails the check. A Heart
// made without an argument must bind to the current context as well.
void ExpectCurrentIs(RuntimeContext& context) {
    EXPECT_EQ(&RuntimeContext::Current(), &context);
    EXPECT_EQ(&RuntimeManager::GetInstance(), &context.runtimeManager);
    EXPECT_EQ(&RuntimeData::GetInstance(), &context.runtimeData);
    EXPECT_EQ(&EventBus::GetInstance(), &context.eventBus);
    EXPECT_EQ(&HeartTaskManager::GetInstance(), &context.heartTaskManager);
    EXPECT_EQ(&Register::GetInstance(), &context.tables);
    Heart heart;
    EXPECT_EQ(&heart.runtimeManager, &context.runtimeManager);
}

TEST(RuntimeContextTest, GetInstanceHandsOutTheNewestLiveContextsParts) {
    engine::Engine engine;
    RuntimeContext outer;
    ExpectCurrentIs(outer);
    {
        // While inner lives it hides outer; the end of this scope destroys it and makes outer the
        // newest live context again.
        RuntimeContext inner;
        ExpectCurrentIs(inner);
    }
    ExpectCurrentIs(outer);
}

TEST(RuntimeContextTest, ContextsMayGoInAnyOrderAndThenTheEnginesOwnServes) {
    engine::Engine engine;
    auto outer = std::make_unique<RuntimeContext>();
    auto inner = std::make_unique<RuntimeContext>();
    // Destroying the older context first must leave the newer one current, so lifetimes need not
    // nest like a stack.
    outer.reset();
    ExpectCurrentIs(*inner);
    inner.reset();
    // With no explicit context left, Current() falls back to one that belongs to the engine. A
    // context made later takes precedence over it for as long as it lives.
    RuntimeContext& own = RuntimeContext::Current();
    ExpectCurrentIs(own);
    {
        RuntimeContext later;
        ExpectCurrentIs(later);
    }
    EXPECT_EQ(&RuntimeContext::Current(), &own);  // made once, kept for the engine's life
}

TEST(RuntimeContextTest, EachEngineHasItsOwnAndWithoutAnEngineThereIsNone) {
    std::unique_ptr<RuntimeContext> outlivesItsEngine;
    {
        engine::Engine engine;
        // No explicit context exists yet, so this marks the engine's own data as running. The
        // second engine below would read true if that data were shared between engines.
        RuntimeData::GetInstance().SetRunStatus(RunStatus::RUNNING);
        outlivesItsEngine = std::make_unique<RuntimeContext>();
    }
    outlivesItsEngine.reset();  // its engine's list has gone with the engine
    {
        engine::Engine engine;
        EXPECT_FALSE(RuntimeData::GetInstance().GetIsRunning());
    }
    EXPECT_THROW(RuntimeContext::Current(), std::logic_error);
    EXPECT_THROW(RuntimeContext(), std::logic_error);
}

using RuntimeContextRunTest = RuntimeFixture;

// Constructing other makes it the current context, yet the fixture's manager, data and bus still
// refer to the fixture's context. Both sides are therefore addressed directly and not through
// GetInstance().
TEST_F(RuntimeContextRunTest, ARunInAnotherContextLeavesThisOneAlone) {
    {
        RuntimeContext other;
        other.runtimeManager.Load({{"a", {Program("onEnterScene", {Say("elsewhere")})}}}, "scene1");
        other.runtimeManager.Run();
        other.runtimeManager.SendAction(HeartStruct::HeartAction("a", "onEnterScene"));
        // Called directly because Tick() would update the fixture's manager instead.
        other.runtimeManager.Update();
        EXPECT_TRUE(other.runtimeData.GetIsRunning());
    }
    EXPECT_FALSE(data.GetIsRunning());
    EXPECT_FALSE(manager.IsGroupLoaded("scene1"));
    EXPECT_TRUE(Take().empty()) << "this context's bus heard nothing";
    EXPECT_TRUE(behaviourCalls.empty()) << "the other context has no behaviours installed";
}

TEST(RuntimeContextTest, TaskHandleStoppedAfterItsContextIsGoneDoesNothing) {
    engine::Engine engine;
    std::optional<HeartTaskHandle> handle;
    {
        RuntimeContext context;
        auto task = std::make_shared<HeartTask>("b", "a");
        task->blocking = true;
        handle = context.heartTaskManager.AddHeartTask(task);
    }
    // The task's manager was destroyed with the scope above, so stop() must cope with a manager
    // that is gone. The context made next must not see the old task either.
    handle->stop();
    RuntimeContext next;
    next.heartTaskManager.UpdateDispose();
    EXPECT_EQ(next.heartTaskManager.LiveTaskCount(), 0u);
}

TEST_F(RuntimeContextRunTest, StepListenerThatStopsTheRunStillReadsItsBlockAndActor) {
    struct Stopper : std::enable_shared_from_this<Stopper> {
        RuntimeManager* manager;
        std::vector<std::string> seen;
        void OnStart(Event<HeartStruct::StepStartArgs>&, const HeartStruct::StepStartArgs& args) {
            // Stop() reports the stepped block before it returns, so OnStop runs nested inside
            // this handler and "stop" is recorded ahead of "start". The next line then reads args
            // after the runners were dropped, which requires the block and entity id to stay alive
            // until the event has been delivered.
            manager->Stop();
            seen.push_back("start " + args.currBlock.id + "@" + args.entityId);
        }
        void OnStop(Event<HeartStruct::StepStopArgs>&, const HeartStruct::StepStopArgs& args) {
            seen.push_back("stop " + args.currBlock.id + "@" + args.entityId);
        }
    };
    auto stopper = std::make_shared<Stopper>();
    stopper->manager = &manager;
    bus.stepStart.AddListener({stopper, &Stopper::OnStart});
    bus.stepStop.AddListener({stopper, &Stopper::OnStop});
    BlockData loop = Loop("loop", "2", {Say("inner")});
    StartRun({{"a", {Program("onEnterScene", {loop})}}});
    Tick();
    EXPECT_THAT(stopper->seen, ElementsAre("stop loop@a", "start loop@a"));
    EXPECT_FALSE(data.GetIsRunning());
}

}  // namespace
}  // namespace runtime_test
