// The cost of one engine frame on a full stage: 30 actors (a third each of the
// character, sprite and prop templates) showing emotions, so face and mouth
// sequences, animators and effects all run, plus the timer service and tweens.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "framework/stage_services.h"
#include "stage/actor_templates.h"
#include "stage/face_config_loader.h"
#include "stage/k_actor.h"
#include "stage/k_actor_animator.h"
#include "stage/testing/stage_setup.h"

namespace {

void BM_FrameWithThirtyActors(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    engine::Engine engine;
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
    stage_testing::TearDownStage();
}
BENCHMARK(BM_FrameWithThirtyActors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
