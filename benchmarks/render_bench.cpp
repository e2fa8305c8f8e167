// The renderer's share of a frame: the stage of thirty actors under a
// full-screen interface page, 1024 x 768 (benchmarks/page_over_stage.h).
// - BuildAndSubmit: the main thread's time to collect the renderers and the
//   canvases, fill the draw list and hand everything to OpenGL, without
//   waiting for the GPU (goal: at most 2 ms).
// - WholeFrame: the same and the wait until the picture is finished and read
//   back, on Mesa's software driver where there is no GPU (goal: at most
//   16 ms; a GPU takes far less).
#include <benchmark/benchmark.h>

#include "benchmarks/page_over_stage.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"

namespace {

using namespace engine;

struct StageUnderPage {
    Engine engine;
    RenderTexture target{1024, 768};

    StageUnderPage() {
        Log::SetConsoleOutput(false);
        Screen::SetResolution(1024, 768);
        bench::BuildStageOfThirtyActors(engine);
        bench::BuildPage();
        engine.Frame(1.0 / 60.0);
        Canvas::ForceUpdateCanvases();
        // The first frame compiles the shaders and uploads the pictures.
        CanvasRenderer::RenderScreen(target);
        target.GetPixel(0, 0);
    }
};

void BM_BuildAndSubmit(benchmark::State& state) {
    StageUnderPage frame;
    for (auto _ : state) {
        CanvasRenderer::RenderScreen(frame.target);
        state.PauseTiming();
        benchmark::DoNotOptimize(frame.target.GetPixel(0, 0));  // the GPU finishes apart
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndSubmit)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
    StageUnderPage frame;
    for (auto _ : state) {
        CanvasRenderer::RenderScreen(frame.target);
        benchmark::DoNotOptimize(frame.target.GetPixel(0, 0));
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
