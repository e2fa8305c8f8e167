// A run stopped by hand during a lift or a set-down, and the scene's reset
// that follows: every actor is back where it was placed, and nothing of the
// stopped blocks moves or links it afterwards.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "stage/actor/k_actor_animator.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "stage/scene/k_scene.h"
#include "tests/blocks/carry_fixture.h"

namespace blocks_test {
namespace {

struct StopCase {
    const char* name;
    const char* actor;   // runs the block
    const char* block;   // "pickUp" or "putDown"
    const char* target;  // of a pick-up
    bool fromSend;       // the steps count from the target's part, else from the start
    int steps;           // before the stop
};

class CarryResetTest : public CarryFixture, public ::testing::WithParamInterface<StopCase> {
  protected:
    void SetUp() override {
        CarryFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("scene");
        scene = object->AddComponent<KScene>();
        for (KActor* a : {kid, pal, crate, bird}) scene->allKActor.Set(a->GetId(), a);
    }
    KScene* scene = nullptr;
};

// The bird sits on pal and the crate in the kid's hands when the run starts.
TEST_P(CarryResetTest, ResetAfterAStopPutsEveryActorBackAndNothingMovesItLater) {
    const StopCase& c = GetParam();
    Carry(pal, bird);
    Carry(kid, crate);
    for (KActor* a : {kid, pal, crate, bird}) a->RecordEditingData();
    ParamMap params;
    if (c.target) params.Set("TARGET", c.target);
    std::vector<HeartStruct::CompiledEntity> actors;
    for (KActor* a : {kid, pal, crate, bird})
        actors.push_back({a->GetId(),
                          {Program(a->GetId() == c.actor ? BlockList{Block("b", c.block, params)}
                                                         : BlockList{})}});
    StartRun(std::move(actors));
    if (c.fromSend) {
        KActor* target = controller->GetAllKActors().Find(c.target);
        WatchUntil(420, target, target,
                   [&](const StepView&) { return Holds(target, KActorState::BE_PICK_UP); });
        ASSERT_TRUE(Holds(target, KActorState::BE_PICK_UP));
    }
    Step(c.steps);
    manager.Stop();
    scene->Reset();
    Step(120);
    EXPECT_EQ(CarrierIdOf(bird), "pal");
    EXPECT_EQ(CarrierIdOf(crate), "kid");
    EXPECT_EQ(CarrierIdOf(pal), "");
    EXPECT_LT(glm::length(bird->transform().localPosition()), 1e-4f);
    EXPECT_LT(glm::length(crate->transform().localPosition()), 1e-4f);
    EXPECT_EQ(pal->transform().position(), glm::vec3(2, 0, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CarryResetTest,
    ::testing::Values(StopCase{"CarriedPickerInFlight", "bird", "pickUp", "crate", false, 4},
                      StopCase{"BeforeAChildsDecisiveMoment", "kid", "pickUp", "pal", true, 5},
                      StopCase{"TargetFlyingToABird", "bird", "pickUp", "crate", true, 20},
                      StopCase{"SetDownInFlight", "kid", "putDown", nullptr, false, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
