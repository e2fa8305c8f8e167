// The cost of one engine frame on a full stage: 30 actors (a third each of the
// character, sprite and prop templates) showing emotions, so face and mouth
// sequences, animators and effects all run, plus the timer service and tweens.
// The second case adds an interface's worth of idle components (2,000 on
// 1,000 objects, overriding no per-frame hook): a frame should cost close to
// the first, since only components that update are visited.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/face_config_loader.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/testing/stage_setup.h"

namespace {

// Components as an interface has many of: they wake and react to calls, but
// do nothing each frame.
struct IdleImage : engine::Component {
    int shown = 0;
    void OnEnable() override { ++shown; }
};
struct IdleLayout : engine::Component {
    int built = 0;
    void Start() override { ++built; }
};

void AddIdleInterface(int panels, int elementsPerPanel) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    for (int p = 0; p < panels; ++p) {
        engine::GameObject* panel = engine::GameObject::Create("Panel");
        panel->transform().SetParent(&canvas->transform(), false);
        for (int e = 0; e < elementsPerPanel; ++e) {
            engine::GameObject* element = engine::GameObject::Create("Element");
            element->transform().SetParent(&panel->transform(), false);
            element->AddComponent<IdleImage>();
            element->AddComponent<IdleLayout>();
        }
    }
}

void RunStageFrames(benchmark::State& state, bool withIdleInterface) {
    engine::Engine engine;
    engine::Log::SetConsoleOutput(false);
    engine.scenes().Register("IDE", [](engine::Scene&) {});
    auto op = engine.scenes().LoadSceneAsync("IDE");
    while (!op->isDone()) engine.Frame(1.0 / 60.0);
    engine::GameObject* pool = stage_testing::SetUpStage();

    const char* templates[] = {KBODY_TEMPLATE, "Prefab/IDE/Bird", "Prefab/IDE/Box"};
    std::vector<engine::Ref<KActor>> actors;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* object =
            engine::Resources::InstantiateTemplate(templates[i % 3], &pool->transform());
        object->name = "actor-" + std::to_string(i);
        object->transform().SetLocalPosition({float(i % 6), 0.0f, float(i / 6)});
        actors.push_back(object->GetComponent<KActor>());
    }
    if (withIdleInterface) AddIdleInterface(20, 50);
    engine.Frame(1.0 / 60.0);
    auto emote = [&] {
        for (auto& actor : actors)
            if (auto* animator = actor->animator.get()) animator->PlayEmoji(EmojiType::LOVE);
    };

    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) emote();  // a new emotion every second keeps all of it busy
        engine.Frame(1.0 / 60.0);
    }
}

void BM_FrameWithThirtyActors(benchmark::State& state) { RunStageFrames(state, false); }
BENCHMARK(BM_FrameWithThirtyActors)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThirtyActorsAndIdleInterface(benchmark::State& state) {
    RunStageFrames(state, true);
}
BENCHMARK(BM_FrameWithThirtyActorsAndIdleInterface)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
