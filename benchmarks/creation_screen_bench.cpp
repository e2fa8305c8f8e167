// The creation screen's editing frame as the app's window draws it, headless:
// the whole screen built (stage, block editor, controls, scene list) over a
// scene of 30 actors, the current one's program of 30 blocks shown in the
// editor, then one frame and the screen's picture drawn into 1024x768 pixels.
// Goal: at most 8 ms of CPU per frame on one core (60 frames a second leave
// the rest of the frame to the system).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "benchmarks/block_records.h"
#include "blocks/toolbox/block_config_manager.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/ide_builder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/timing/wall_clock.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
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

constexpr int ACTORS = 30;
constexpr int BLOCKS = 30;  // the shown program's, its event block among them
constexpr double FRAME = 1.0 / 60.0;

KEvent Program() {
    std::vector<BlockData> blocks{MakeBlock("event", BlockKind::EVENT, "onEnterScene")};
    for (int i = 1; i < BLOCKS; ++i) {
        const std::string id = "b" + std::to_string(i);
        blocks.push_back(i % 2
                             ? MakeBlock(id, BlockKind::COMMON, "emoji", {{"EMOJI_TYPE", "HAPPY"}})
                             : MakeBlock(id, BlockKind::COMMON, "wait", {{"WAIT_TIME", "One"}}));
    }
    return KEvent(KEventType::onEnterScene, "p", std::move(blocks), 0);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_EditingFrameWithThirtyActors(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    engine::Engine engine;
    engine::Screen::SetResolution(1024, 768);
    GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(std::string());  // silent
    RegisterTerrainTemplates();
    RegisterSceneTemplate();
    RegisterMarkerTemplates();
    engine.scenes().Register("IDE", [](engine::Scene&) {});
    auto load = engine.scenes().LoadSceneAsync("IDE");
    while (!load->isDone()) engine.Frame(FRAME);
    engine::NavGeometry ground;
    ground.AddGround({0.0f, 0.0f, 0.0f}, 20.0f, 20.0f);
    engine.navigation().Build(ground);
    RegisterActorTemplates();
    FaceConfigLoader::GetInstance()->Init();
    engine::GameObject* eye = engine::GameObject::Create("SceneCamera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    eye->tag = engine::Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<engine::Camera>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    HeartMember::RuntimeContext runtime;
    ControllerParts parts;
    parts.runtime = &runtime;
    GameController* controller = IDEBuilder::Build(std::move(parts))->controller.get();
    controller->SetCurrentScene(controller->CreateScene("scene-0"));
    KActor* first = nullptr;
    for (int a = 0; a < ACTORS; ++a) {
        const glm::vec3 at{-8.0f + 3.0f * float(a % 6), 0.0f, -7.0f + 3.0f * float(a / 6)};
        KActor* actor = controller->AddKActor("KBody", "actor-" + std::to_string(a), "", at,
                                              glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        actor->eventsData = {Program()};
        if (!first) first = actor;
    }
    controller->SetDefaultScene("scene-0");
    controller->SetCurrentKActor(first);
    controller->EnterEditing();
    engine::RenderTexture picture(1024, 768);
    for (int i = 0; i < 30; ++i) {  // the screen's first frames: starts, layouts
        engine.Frame(FRAME);
        engine::CanvasRenderer::RenderScreen(picture);
    }

    double cpu = 0.0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        engine.Frame(FRAME);
        engine::CanvasRenderer::RenderScreen(picture);
        cpu += CpuSeconds() - before;
    }
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    state.counters["actors"] = static_cast<double>(controller->GetAllKActors().size());
    runtime.runtimeManager.Stop();
}
BENCHMARK(BM_EditingFrameWithThirtyActors)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
