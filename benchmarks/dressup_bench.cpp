// Dressing: one swap of a part (its template loaded and instantiated anew, its
// bones found on the body by name, the instance gone and unused resources
// unloaded), and the dressing of a stage actor from a character record (seven
// parts). A child taps an entry and sees it on the model in the same frame,
// and the creation screen dresses every dressed actor of a project as it
// opens, so the goals are 2 ms a swap and 10 ms a character.
#include <benchmark/benchmark.h>

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_templates.h"
#include "engine/files/resources.h"
#include "engine/testing/harness.h"
#include "stage/testing/stage_setup.h"

namespace {

struct Room {
    Room() {
        h.engine().scenes().Register("DressUp", [](engine::Scene&) {});
        h.LoadScene("DressUp");
        stage_testing::SetUpStage();
        Zorvat::DressUP::RegisterDressUpTemplates();
        body = engine::Resources::InstantiateTemplate(KBODY_TEMPLATE);
        h.Frame();
        ActorDressUpManager::GetInstance()->InitOperation(*body);
    }
    engine::test::Harness h;
    engine::GameObject* body = nullptr;
};

void BM_SwapHair(benchmark::State& state) {
    Room room;
    ActorDressUpManager& dresser = *ActorDressUpManager::GetInstance();
    const char* hairs[] = {"HAIR_01", "HAIR_02"};
    int i = 0;
    for (auto _ : state) dresser.DressUpWithID(hairs[i++ % 2]);
}
BENCHMARK(BM_SwapHair)->Unit(benchmark::kMillisecond);

void BM_DressACharacter(benchmark::State& state) {
    Room room;
    ActorDressUpManager& dresser = *ActorDressUpManager::GetInstance();
    Zorvat::Def::ActorBaseInfo look;
    look.hair = "HAIR_02";
    look.shirt = "SHIRT_02";
    look.pant = "PANT_02";
    look.shoes = "SHOES_02";
    look.headJewelry = "HEAD_JEWELRY_01";
    look.backJewelry = "BACK_JEWELRY_01";
    look.faceJewelry = "FACE_JEWELRY_01";
    for (auto _ : state) {
        dresser.InitOperation(*room.body);
        dresser.DressWithBaseInfo(look);
    }
}
BENCHMARK(BM_DressACharacter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
