// The creation screen's controller with a large project: 5 scenes of 30
// actors, each actor with 4 programs of 30 blocks. Three figures, each with
// its goal:
//   BM_PutProjectUpToEditing: the project's scenes and actors put into a new
//     controller, up to EDITING (goal: at most 50 ms);
//   BM_PreProcessAndFirstTick: every scene compiled and loaded, the run
//     started and its first tick (goal: at most 5 ms);
//   BM_EditingRunningEditing: start and stop, from editing back to editing,
//     the stage reset (goal: at most 20 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/block_records.h"
#include "creation/controller/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"
#include "engine/timing/wall_clock.h"
#include "framework/audio/audio_config.h"
#include "framework/core/global_config.h"
#include "runtime/runtime_context.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/face_config_loader.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"

namespace {

constexpr int SCENES = 5;
constexpr int ACTORS = 30;
constexpr int PROGRAMS = 4;
constexpr int BLOCKS = 30;  // per program, its event block among them
constexpr double FRAME = 1.0 / 60.0;

// Emotes, waits and walks, a third of them in a loop.
KEvent Program(const std::string& prefix, int number) {
    const KEventType type = number % 2 ? KEventType::onActorClicked : KEventType::onEnterScene;
    std::vector<BlockData> blocks{
        MakeBlock(prefix + "-event", BlockKind::EVENT, KEventTypeName(type))};
    BlockData loop = MakeBlock(prefix + "-loop", BlockKind::SURROUNDING, "loop", {{"NUM", "2"}});
    for (int i = 2; i < BLOCKS; ++i) {
        const std::string id = prefix + "-" + std::to_string(i);
        BlockData block =
            i % 3 == 0 ? MakeBlock(id, BlockKind::COMMON, "wait", {{"WAIT_TIME", "One"}})
            : i % 3 == 1
                ? MakeBlock(id, BlockKind::COMMON, "emoji", {{"EMOJI_TYPE", "HAPPY"}})
                : MakeBlock(id, BlockKind::COMMON, "goTo", {{"TARGET", "(1.0, 0.0, 2.0)"}});
        if (i < BLOCKS / 3)
            loop.childBlocks->push_back(std::move(block));
        else
            blocks.push_back(std::move(block));
    }
    blocks.insert(blocks.begin() + 1, std::move(loop));
    return KEvent(type, prefix, std::move(blocks), 0);
}

// A creation screen in a headless engine, with the project's records made once.
class Screen {
  public:
    Screen() {
        engine::Log::SetConsoleOutput(false);
        engine::WallClock::SetSource([this] { return now_; });
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(std::string());  // silent
        RegisterTerrainTemplates();
        RegisterSceneTemplate();
        RegisterMarkerTemplates();
        engine_.scenes().Register("IDE", [](engine::Scene&) {});
        for (int a = 0; a < ACTORS; ++a) {
            std::vector<KEvent> events;
            for (int p = 0; p < PROGRAMS; ++p)
                events.push_back(Program("a" + std::to_string(a) + "p" + std::to_string(p), p));
            programs_.push_back(std::move(events));
        }
    }
    ~Screen() { engine::WallClock::SetSource({}); }

    // A fresh visit: the scene loaded anew and a new controller.
    GameController* Visit() {
        controller_ = nullptr;
        auto load = engine_.scenes().LoadSceneAsync("IDE");
        while (!load->isDone()) engine_.Frame(FRAME);
        // The stage of the tests, but for its ground: the project's first
        // scene lays the ground and so builds the walkable mesh, as when the
        // app opens a project on another ground than the last one's.
        engine::NavGeometry elsewhere;
        elsewhere.AddGround({0.0f, 0.0f, 0.0f}, 2.0f, 2.0f);
        engine_.navigation().Build(elsewhere);
        RegisterActorTemplates();
        FaceConfigLoader::GetInstance()->Init();
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->tag = engine::Camera::MAIN_CAMERA_TAG;
        eye->AddComponent<engine::Camera>();
        ControllerParts parts;
        parts.runtime = &runtime_;
        controller_ = GameController::Create(std::move(parts));
        controller_->InitZodurEvents();
        return controller_;
    }

    // As the project store does when it opens a project.
    void PutProject() {
        const char* templates[] = {"KBody", "Bird", "Box"};
        for (int s = 0; s < SCENES; ++s) {
            const std::string scene = "scene-" + std::to_string(s);
            controller_->SetCurrentScene(controller_->CreateScene(scene));
            for (int a = 0; a < ACTORS; ++a) {
                const glm::vec3 at{-8.0f + 3.0f * float(a % 6), 0.0f, -7.0f + 3.0f * float(a / 6)};
                KActor* actor = controller_->AddKActor(
                    templates[a % 3], scene + "-actor-" + std::to_string(a), "", at,
                    glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                actor->eventsData = programs_[static_cast<size_t>(a)];
            }
        }
        controller_->SetDefaultScene("scene-0");
        controller_->EnterEditing();
    }

    void Frame() {
        now_ += std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
            std::chrono::duration<double>(FRAME));
        engine_.Frame(FRAME);
    }

    GameController& controller() { return *controller_; }
    HeartMember::RuntimeContext& runtime() { return runtime_; }

  private:
    engine::WallClock::TimePoint now_{std::chrono::seconds(1'700'000'000)};
    engine::Engine engine_;
    HeartMember::RuntimeContext runtime_;
    std::vector<std::vector<KEvent>> programs_;
    GameController* controller_ = nullptr;
};

void BM_PutProjectUpToEditing(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Visit();
        state.ResumeTiming();
        screen.PutProject();
    }
    state.counters["actors"] = static_cast<double>(SCENES * ACTORS);
}
BENCHMARK(BM_PutProjectUpToEditing)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PreProcessAndFirstTick(benchmark::State& state) {
    Screen screen;
    screen.Visit();
    screen.PutProject();
    screen.Frame();
    GameController& controller = screen.controller();
    HeartMember::RuntimeManager& manager = screen.runtime().runtimeManager;
    long started = 0;
    for (auto _ : state) {
        for (const auto& [id, scene] : controller.GetAllKScene())
            manager.Load(controller.PreProcess(*scene), id);
        const std::string& current = controller.GetCurrentKScene()->gameObject()->name;
        manager.SetRunningGroup(current);
        manager.Run();
        for (const auto& entry : controller.GetCurrentKScene()->GetAllKActorInOrder())
            controller.SendOnEnterSceneAction(entry.id);
        manager.Update();
        started += static_cast<long>(manager.GetEntityRunners().size());
        state.PauseTiming();
        controller.StopHeart();
        state.ResumeTiming();
    }
    state.counters["runners"] =
        static_cast<double>(started) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PreProcessAndFirstTick)->Unit(benchmark::kMillisecond);

void BM_EditingRunningEditing(benchmark::State& state) {
    Screen screen;
    screen.Visit();
    screen.PutProject();
    screen.Frame();
    GameController& controller = screen.controller();
    for (auto _ : state) {
        controller.EnterRunning();
        controller.EnterEditing();
    }
}
BENCHMARK(BM_EditingRunningEditing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
