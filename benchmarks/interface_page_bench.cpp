// The cost of one whole frame at 1024 x 768 as the window shows it: the
// engine's frame (layout included), the camera's picture cleared, the page of
// benchmarks/page_over_stage.h drawn over it, and the picture read back from
// the GPU, so each iteration waits for the drawing to finish; once with
// nothing but the sky under the page and once with the stage of thirty
// actors under it. Goal: at most 8 ms a frame.
#include <benchmark/benchmark.h>

#include "benchmarks/page_over_stage.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_renderer.h"

namespace {

using namespace engine;

// The frame is drawn into a picture of the window's size and read back, so
// each iteration waits for the GPU to finish it.
void Run(benchmark::State& state, Engine& engine) {
    RenderTexture target(1024, 768);
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        CanvasRenderer::RenderScreen(target);
        benchmark::DoNotOptimize(target.GetPixel(0, 0));
    }
}

void BM_PageOverTheSky(benchmark::State& state) {
    Engine engine;
    Log::SetConsoleOutput(false);
    Screen::SetResolution(1024, 768);
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    bench::BuildPage();
    Run(state, engine);
}
BENCHMARK(BM_PageOverTheSky)->Unit(benchmark::kMillisecond);

void BM_PageOverTheStage(benchmark::State& state) {
    Engine engine;
    Log::SetConsoleOutput(false);
    Screen::SetResolution(1024, 768);
    bench::BuildStageOfThirtyActors(engine);
    bench::BuildPage();
    Run(state, engine);
}
BENCHMARK(BM_PageOverTheStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
