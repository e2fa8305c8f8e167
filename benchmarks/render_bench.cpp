// The renderer's share of a frame: the stage of thirty actors under a
// full-screen interface page, 1024 x 768 (benchmarks/page_over_stage.h).
// - BuildAndSubmit: the main thread's time to collect the renderers and the
//   canvases, fill the draw list and hand everything to OpenGL, without
//   waiting for the GPU (goal: at most 2 ms).
// - WholeFrame: the same and the wait until the picture is finished and read
//   back, on Mesa's software driver where there is no GPU (goal: at most
//   16 ms; a GPU takes far less).
// - AnimateAndSubmitThirtyChildren: thirty skinned children walking, their
//   clips sampled into the skeletons and the stage handed to OpenGL with
//   the joints, without waiting for the GPU (goal: at most 2 ms of the main
//   thread's time).
// - AnimateThirtyChildren: the sampling alone.
// Where the time goes: sampling the clips is some 13 us for all thirty; on
// Mesa's software driver nearly all the rest (6 to 7 ms) was the driver's own
// front end on the calling thread, fetching and shading every vertex and
// setting up and binning every triangle, some 0.2 ms a child. The faces
// turned away from the camera are culled (models are single-sided), and
// Mesa's GL thread runs the driver's work beside the main thread
// (gl::Device::PreferDriverThread), which keeps collecting the renderers,
// their joints and materials and queueing the calls: about 0.6 ms. Run with
// mesa_glthread=false to see the driver's share on the main thread.
#include <benchmark/benchmark.h>

#include "benchmarks/page_over_stage.h"
#include "engine/animation/animator.h"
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

struct ThirtyChildren {
    Engine engine;
    RenderTexture target{1024, 768};
    std::vector<Animator*> bodies;

    ThirtyChildren() {
        Log::SetConsoleOutput(false);
        Screen::SetResolution(1024, 768);
        engine.scenes().Register("IDE", [](Scene&) {});
        auto op = engine.scenes().LoadSceneAsync("IDE");
        while (!op->isDone()) engine.Frame(1.0 / 60.0);
        GameObject* pool = stage_testing::SetUpStage();
        for (int i = 0; i < 30; ++i) {
            GameObject* kid = Resources::InstantiateTemplate(KBODY_TEMPLATE, &pool->transform());
            kid->transform().SetLocalPosition({float(i % 6) - 2.5f, 0.0f, float(i / 6)});
            auto* body =
                kid->transform().Find("body/kid_body")->gameObject()->GetComponent<Animator>();
            body->SetTrigger("walk");
            bodies.push_back(body);
        }
        engine.Frame(1.0 / 60.0);
        CanvasRenderer::RenderScreen(target);
        target.GetPixel(0, 0);
    }
};

void BM_AnimateAndSubmitThirtyChildren(benchmark::State& state) {
    ThirtyChildren stage;
    for (auto _ : state) {
        for (Animator* body : stage.bodies) {
            body->Advance(1.0f / 60.0f);
            body->Pose();
        }
        CanvasRenderer::RenderScreen(stage.target);
        state.PauseTiming();
        benchmark::DoNotOptimize(stage.target.GetPixel(0, 0));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnimateAndSubmitThirtyChildren)->Unit(benchmark::kMillisecond);

// The animation's own share: the clips sampled into the thirty skeletons.
void BM_AnimateThirtyChildren(benchmark::State& state) {
    ThirtyChildren stage;
    for (auto _ : state)
        for (Animator* body : stage.bodies) {
            body->Advance(1.0f / 60.0f);
            body->Pose();
        }
}
BENCHMARK(BM_AnimateThirtyChildren)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
