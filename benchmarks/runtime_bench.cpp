// The cost of one runtime tick for a large story: 30 actors, each with 4
// programs of 30 blocks, all busy, with a debug display listening to every
// block's start and pass. The figure to watch is blockStart: the time of a
// tick divided by the blocks it started.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/timing/wall_clock.h"
#include "runtime/heart.h"
#include "runtime/runtime_context.h"

namespace {

using namespace HeartMember;
using HeartStruct::BlockList;

constexpr int ACTORS = 30;
constexpr int PROGRAMS = 4;
constexpr int BLOCKS = 30;  // per program, after its event block
constexpr double FIXED_STEP = 0.02;

engine::WallClock::TimePoint fakeNow{std::chrono::seconds(1'700'000'000)};

BlockData Make(std::string id, BlockKind kind, std::string type, ParamMap params = {}) {
    BlockData block;
    block.id = std::move(id);
    block.kind = kind;
    block.type = std::move(type);
    block.blockParams = std::move(params);
    block.childBlocks = BlockList{};
    return block;
}

// An endless loop of instant and timed blocks, so the actor never runs out.
BlockList Program(const std::string& prefix) {
    BlockList body;
    for (int i = 1; i < BLOCKS; ++i) {
        const std::string id = prefix + "-" + std::to_string(i);
        if (i % 2)
            body.push_back(Make(id, BlockKind::COMMON, "timed", {{"SECONDS", "0.1"}}));
        else
            body.push_back(Make(id, BlockKind::COMMON, "instant", {{"TARGET", "(1.0, 0.0, 2.0)"}}));
    }
    BlockData loop = Make(prefix + "-loop", BlockKind::SURROUNDING, "loop", {{"NUM", "Infinity"}});
    loop.childBlocks = std::move(body);
    return {Make(prefix + "-event", BlockKind::EVENT, "onEnterScene"), loop};
}

void InstallBehaviours(RuntimeContext& context) {
    DomainFunctionTable table;
    table["instant"] = [](const ParamMap&, const std::string&, const std::string&,
                          RuntimeManager&) -> std::optional<BlockAwaitable> {
        return std::nullopt;
    };
    table["timed"] = [](const ParamMap& params, const std::string& blockId,
                        const std::string& entityId,
                        RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
        auto task = std::make_shared<HeartTask>(blockId, entityId);
        task->lifeTime = std::stof(params.At("SECONDS"));
        task->blocking = true;
        task->onStart = [] {};
        task->onTick = [] {};
        task->onEnd = [] {};
        runtime.GetRuntimeData().SetExpectedLifeTime(blockId, *task->lifeTime);
        runtime.AddHeartTask(task);
        return std::nullopt;
    };
    Heart(context).RegisterFunction(std::move(table));
}

struct DebugDisplay : std::enable_shared_from_this<DebugDisplay> {
    void OnStepStart(Event<HeartStruct::StepStartArgs>&, const HeartStruct::StepStartArgs& args) {
        benchmark::DoNotOptimize(args.currBlock.id.size());
        ++starts;
    }
    void OnStepStop(Event<HeartStruct::StepStopArgs>&, const HeartStruct::StepStopArgs& args) {
        benchmark::DoNotOptimize(args.currBlock.id.size());
    }
    long starts = 0;
};

void BM_TickOfLargeStory(benchmark::State& state) {
    engine::Engine engine;
    engine::Log::SetConsoleOutput(false);
    engine::WallClock::SetSource([] { return fakeNow; });
    RuntimeContext context;
    InstallBehaviours(context);
    auto display = std::make_shared<DebugDisplay>();
    auto& bus = context.eventBus;
    bus.stepStart.AddListener({display, &DebugDisplay::OnStepStart});
    bus.stepStop.AddListener({display, &DebugDisplay::OnStepStop});

    std::vector<HeartStruct::CompiledEntity> actors;
    for (int a = 0; a < ACTORS; ++a) {
        HeartStruct::CompiledEntity actor{"actor-" + std::to_string(a), {}};
        for (int p = 0; p < PROGRAMS; ++p)
            actor.compiledBlocks.push_back(Program(actor.entityId + "-" + std::to_string(p)));
        actors.push_back(std::move(actor));
    }
    auto& manager = context.runtimeManager;
    manager.Load(actors, "scene");
    manager.Run();
    for (const auto& actor : actors)
        manager.SendAction(HeartStruct::HeartAction(actor.entityId, "onEnterScene"));
    auto tick = [&] {
        fakeNow += std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
            std::chrono::duration<double>(FIXED_STEP));
        manager.Update();
    };
    for (int i = 0; i < 500; ++i) tick();  // every actor well into its loop

    display->starts = 0;
    for (auto _ : state) tick();
    state.counters["blockStartsPerTick"] =
        static_cast<double>(display->starts) / static_cast<double>(state.iterations());
    // Seconds per block started, over the whole timed loop.
    state.counters["blockStart"] =
        benchmark::Counter(static_cast<double>(display->starts),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["busyRunners"] = static_cast<double>(manager.GetEntityRunners().size());

    manager.Stop();
    engine::WallClock::SetSource({});
}
BENCHMARK(BM_TickOfLargeStory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
