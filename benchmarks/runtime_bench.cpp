// The cost of one runtime tick for a large story: 30 actors, each with 4
// programs of 30 blocks, all busy, with a debug display listening to every
// block's start and pass. The figure to watch is blockStart: the time of a
// tick divided by the blocks it started.
//
// The second case runs the real behaviours on a headless stage: 30 actors
// walking, turning, scaling, emoting and waiting in endless loops, one engine
// frame and one runtime tick measured together, as a frame of a running story
// costs them. The goal: well under 5% of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "benchmarks/block_records.h"
#include "blocks/behaviours/blocks_function_dict.h"
#include "blocks/steps/block_params.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/timing/wall_clock.h"
#include "framework/audio/audio_config.h"
#include "framework/core/global_config.h"
#include "runtime/heart.h"
#include "runtime/runtime_context.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"

namespace {

using namespace HeartMember;
using HeartStruct::BlockList;

constexpr int ACTORS = 30;
constexpr int PROGRAMS = 4;
constexpr int BLOCKS = 30;  // per program, after its event block
constexpr double FIXED_STEP = 0.02;

engine::WallClock::TimePoint fakeNow{std::chrono::seconds(1'700'000'000)};

// An endless loop of instant and timed blocks, so the actor never runs out.
BlockList Program(const std::string& prefix) {
    BlockList body;
    for (int i = 1; i < BLOCKS; ++i) {
        const std::string id = prefix + "-" + std::to_string(i);
        if (i % 2)
            body.push_back(MakeBlock(id, BlockKind::COMMON, "timed", {{"SECONDS", "0.1"}}));
        else
            body.push_back(
                MakeBlock(id, BlockKind::COMMON, "instant", {{"TARGET", "(1.0, 0.0, 2.0)"}}));
    }
    BlockData loop =
        MakeBlock(prefix + "-loop", BlockKind::SURROUNDING, "loop", {{"NUM", "Infinity"}});
    loop.childBlocks = std::move(body);
    return {MakeBlock(prefix + "-event", BlockKind::EVENT, "onEnterScene"), loop};
}

void InstallBehaviours(RuntimeContext& context) {
    DomainFunctionTable table;
    table["instant"] = [](const ParamMap&, const std::string&, const std::string&,
                          RuntimeManager&) -> std::optional<BlockAwaitable> {
        return std::nullopt;
    };
    // As a wait block does: read its seconds as the blocks read numbers,
    // state them, and hold the block with a blocking task that has all three
    // callbacks.
    table["timed"] = [](const ParamMap& params, const std::string& blockId,
                        const std::string& entityId,
                        RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
        const float seconds = BlockParams::ParseFloat(params.At("SECONDS"));
        auto task = runtime.NewHeartTask(blockId, entityId);
        task->lifeTime = seconds;
        task->blocking = true;
        task->onStart = [] {};
        task->onTick = [] {};
        task->onEnd = [] {};
        runtime.GetRuntimeData().SetExpectedLifeTime(blockId, seconds);
        runtime.AddHeartTask(std::move(task));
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

// ---- the behaviours on a stage ----

constexpr int STAGE_ACTORS = 30;
constexpr double FRAME = 1.0 / 60.0;

std::string Position(float x, float y, float z) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

// Back and forth between two spots with every other kind of block on the way.
BlockList StageProgram(const std::string& prefix, float x, float z) {
    const std::pair<const char*, ParamMap> steps[] = {
        {"goTo", {{"TARGET", Position(x + 2.0f, 0.0f, z)}}},
        {"lookAt", {{"TARGET", Position(x, 1.0f, z + 4.0f)}}},
        {"emoji", {{"EMOJI_TYPE", "happy"}}},
        {"scale", {{"SCALE_VALUE", "1.2"}}},
        {"goTo", {{"TARGET", Position(x, 0.0f, z)}}},
        {"rotate", {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "1"}}},
        {"scale", {{"SCALE_VALUE", "1"}}},
        {"wait", {{"WAIT_TIME", "One"}}},
    };
    BlockList body;
    for (const auto& [type, params] : steps)
        body.push_back(
            MakeBlock(prefix + "-" + std::to_string(body.size()), BlockKind::COMMON, type, params));
    BlockData loop =
        MakeBlock(prefix + "-loop", BlockKind::SURROUNDING, "loop", {{"NUM", "Infinity"}});
    loop.childBlocks = std::move(body);
    return {MakeBlock(prefix + "-event", BlockKind::EVENT, "onEnterScene"), loop};
}

void BM_FrameAndTickOfBehavioursOnStage(benchmark::State& state) {
    engine::Engine engine;
    engine::Log::SetConsoleOutput(false);
    engine::WallClock::TimePoint now{std::chrono::seconds(1'700'000'000)};
    engine::WallClock::SetSource([&now] { return now; });
    GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(std::string());  // silent
    engine.scenes().Register("IDE", [](engine::Scene&) {});
    auto load = engine.scenes().LoadSceneAsync("IDE");
    while (!load->isDone()) engine.Frame(FRAME);
    {
        stage_testing::FakeGameController controller(stage_testing::SetUpStage());
        RuntimeContext context;
        Heart heart(context);
        InstallBlockBehaviours(heart);
        auto display = std::make_shared<DebugDisplay>();
        context.eventBus.stepStart.AddListener({display, &DebugDisplay::OnStepStart});

        const char* templates[] = {"KBody", "Bird"};
        std::vector<HeartStruct::CompiledEntity> actors;
        for (int i = 0; i < STAGE_ACTORS; ++i) {
            const float x = -8.0f + 3.0f * static_cast<float>(i % 6);
            const float z = -7.0f + 3.0f * static_cast<float>(i / 6);
            const std::string id = "actor-" + std::to_string(i);
            controller.CreateActor(templates[i % 2], id, "", {x, 0.0f, z}, glm::vec3(1.0f),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            actors.push_back({id, {StageProgram(id, x, z)}});
        }
        engine.Frame(FRAME);
        controller.SetProjectStatus(ProjectStatus::RUNNING);
        auto& manager = context.runtimeManager;
        manager.Load(actors, "scene");
        manager.Run();
        for (const auto& actor : actors)
            manager.SendAction(HeartStruct::HeartAction(actor.entityId, "onEnterScene"));

        long errors = 0;
        auto step = [&] {
            now += std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
                std::chrono::duration<double>(FRAME));
            engine.Frame(FRAME);
            try {
                manager.Update();
            } catch (const std::exception&) {
                ++errors;  // a behaviour refused its block; the story goes on
            }
        };
        for (int i = 0; i < 600; ++i) step();  // ten seconds: every kind of block under way

        display->starts = 0;
        for (auto _ : state) step();
        state.counters["blockStartsPerSecond"] = static_cast<double>(display->starts) /
                                                 (static_cast<double>(state.iterations()) * FRAME);
        state.counters["tickErrors"] = static_cast<double>(errors);
        manager.Stop();
    }
    engine::WallClock::SetSource({});
}
BENCHMARK(BM_FrameAndTickOfBehavioursOnStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
