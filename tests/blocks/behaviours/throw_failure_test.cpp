// Throws that may not happen and flights cut short: a thrower with nothing to
// throw or a target it may not throw at plays the failure reaction and sends
// nothing; a broken turn, a broken flight, and a target hidden or removed
// while the actor flies end with the actor on the ground and no block left
// waiting.
#include <gmock/gmock.h>

#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/scene/k_scene.h"
#include "tests/blocks/throw_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

enum class Arrange { Nothing, KidEmptyHanded, PalHidden, KidOnCrate, BirdOnCrate };

struct RefusedCase {
    const char* name;
    Arrange arrange;
    const char* thrower;
    const char* target;
    float expecting;  // the failure clip of a humanoid, a second for the others
    int stopStep;     // the reaction starts with the task, a step after the block
};

class RefusedThrowTest : public ThrowFixture, public ::testing::WithParamInterface<RefusedCase> {
  protected:
    void Arrange(enum Arrange arrange) {
        switch (arrange) {
            case Arrange::Nothing:
                break;
            case Arrange::KidEmptyHanded:
                bird->GetRaycasterHandler()->DisconnectAndPlace(bird, kid);
                break;
            case Arrange::PalHidden:
                pal->gameObject()->SetActive(false);
                break;
            case Arrange::KidOnCrate:
                Carry(crate, kid);
                break;
            case Arrange::BirdOnCrate:
                Carry(crate, bird);
                break;
        }
        Step();
    }
};

TEST_P(RefusedThrowTest, PlaysTheFailureReactionAndSendsNothing) {
    const RefusedCase& c = GetParam();
    Arrange(c.arrange);
    KActor* thrower = controller->GetAllKActors().Find(c.thrower);
    KActor* carried = CarriedBy(thrower);
    const glm::quat turned = thrower->transform().rotation();
    std::vector<HeartStruct::CompiledEntity> actors;
    actors.push_back({c.thrower, {Program({Block("t", "throw", {{"TARGET", c.target}})})}});
    StartRun(std::move(actors));
    Step(2);
    const BlockEntry* start = log->Find(true, "throw", c.thrower);
    ASSERT_TRUE(start);
    EXPECT_FLOAT_EQ(start->expected, c.expecting);
    if (thrower->kActorType == KActorType::HUMANOID) EXPECT_EQ(Trigger(thrower), "failure");
    EXPECT_EQ(StepUntil([&] { return log->StopStep("throw", c.thrower) > 0; }), c.stopStep);
    Step(30);
    EXPECT_THAT(log->StartedTypes(), ElementsAre(std::string("throw@") + c.thrower));
    EXPECT_EQ(thrower->transform().rotation(), turned) << "no turn";
    EXPECT_TRUE(NoState(thrower));
    if (carried) EXPECT_EQ(CarrierOf(carried), thrower) << "still held";
}

INSTANTIATE_TEST_SUITE_P(
    Throws, RefusedThrowTest,
    ::testing::Values(RefusedCase{"EmptyHanded", Arrange::KidEmptyHanded, "kid", "pal", 1.5f, 93},
                      RefusedCase{"PropEmptyHanded", Arrange::Nothing, "crate", "pal", 1.0f, 62},
                      RefusedCase{"HiddenTarget", Arrange::PalHidden, "kid", "pal", 1.5f, 93},
                      RefusedCase{"UnknownTarget", Arrange::Nothing, "kid", "nobody", 1.5f, 93},
                      RefusedCase{"EmptyTarget", Arrange::Nothing, "kid", "", 1.5f, 93},
                      RefusedCase{"Itself", Arrange::Nothing, "kid", "kid", 1.5f, 93},
                      RefusedCase{"TheActorItHolds", Arrange::Nothing, "kid", "bird", 1.5f, 93},
                      RefusedCase{"ItsOwnCarrier", Arrange::KidOnCrate, "kid", "crate", 1.5f, 93},
                      RefusedCase{"PropAtAnUnknownTarget", Arrange::BirdOnCrate, "crate", "nobody",
                                  1.0f, 62}),
    [](const auto& info) { return std::string(info.param.name); });

class CutShortTest : public ThrowFixture {
  protected:
    // Throws at pal and steps into the middle of the bird's flight.
    void IntoTheFlight() {
        ThrowAt("pal");
        ASSERT_EQ(StepUntil([&] { return Holds(bird, KActorState::THROW); }), 62);
        Step(20);
        ASSERT_TRUE(bird->GetFlyComponent()->IsFlying());
        ASSERT_GT(bird->transform().position().y, 0.5f);
    }
    // The bird stands on the ground, nobody holds it, its block and state are over and
    // no catch or closing turn was sent.
    void ExpectDroppedAndOver(int stopBy) {
        const int stopped = StepUntil([&] { return log->StopStep("beThrow", "bird") > 0; });
        EXPECT_GT(stopped, 0);
        EXPECT_LE(stopped, stopBy);
        Step(60);
        EXPECT_FALSE(bird->GetFlyComponent()->IsFlying());
        EXPECT_EQ(bird->transform().position().y, 0.0f);
        EXPECT_EQ(CarrierOf(bird), nullptr);
        EXPECT_FALSE(Holds(bird, KActorState::THROW));
        for (const std::string& started : log->StartedTypes()) {
            EXPECT_THAT(started, ::testing::Not(::testing::StartsWith("catch@")));
            EXPECT_THAT(started, ::testing::Not(::testing::StartsWith("rotate@")));
        }
    }
};

TEST_F(CutShortTest, BrokenFlightSetsTheActorDownWhereItIs) {
    IntoTheFlight();
    const glm::vec3 at = bird->transform().position();
    KActorStateExtends::AddState(bird, KActorState::GO_TO);
    EXPECT_EQ(bird->transform().position(), glm::vec3(at.x, 0.0f, at.z));
    EXPECT_EQ(Trigger(bird), "idle");
    ExpectDroppedAndOver(step + 1);
}

TEST_F(CutShortTest, TargetHiddenInFlightDropsTheActorAtTheNextTick) {
    IntoTheFlight();
    pal->gameObject()->SetActive(false);
    ExpectDroppedAndOver(step + 3);
}

TEST_F(CutShortTest, TargetRemovedInFlightDropsTheActorAtTheNextTick) {
    IntoTheFlight();
    controller->RemoveKActor(*pal);
    ExpectDroppedAndOver(step + 3);
}

TEST_F(CutShortTest, ActorTakenAwayDuringTheTurnLeavesTheThrowerFailing) {
    ThrowAt("pal");
    Step(30);
    bird->GetRaycasterHandler()->DisconnectAndPlace(bird, kid);
    Step(35);  // past the turn's end
    EXPECT_EQ(Trigger(kid), "failure");
    // The life time of two seconds runs out before the reaction's second and a half.
    EXPECT_EQ(StepUntil([&] { return log->StopStep("throw", "kid") > 0; }), 124);
    Step(60);
    EXPECT_THAT(log->StartedTypes(), ElementsAre("throw@kid", "lookAt@pal"));
    EXPECT_TRUE(NoState(kid));
}

TEST_F(CutShortTest, BrokenTurnEndsTheThrowWithoutSendingTheActor) {
    ThrowAt("pal");
    Step(30);
    KActorStateExtends::AddState(kid, KActorState::GO_TO);
    const glm::quat turned = kid->transform().rotation();
    EXPECT_EQ(StepUntil([&] { return log->StopStep("throw", "kid") > 0; }), 31);
    Step(60);
    EXPECT_EQ(kid->transform().rotation(), turned) << "the turn stopped";
    EXPECT_EQ(CarrierOf(bird), kid);
    EXPECT_THAT(log->StartedTypes(), ElementsAre("throw@kid", "lookAt@pal"));
}

// A run is stopped during the thrower's turn or the flight; the scene's reset
// puts every actor back where it was edited, and nothing of the throw moves
// them afterwards.
class StoppedThrowTest : public ThrowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedThrowTest, ResetPlacementIsLeftAlone) {
    for (KActor* a : {kid, pal, bird, crate}) a->RecordEditingData();
    engine::GameObject* object = engine::GameObject::Create("scene");
    KScene* scene = object->AddComponent<KScene>();
    for (KActor* a : {kid, pal, bird, crate}) scene->allKActor.Set(a->GetId(), a);
    const glm::vec3 birdAt = bird->transform().position();
    ThrowAt("pal");
    Step(GetParam());
    manager.Stop();
    scene->Reset();
    Step(120);
    EXPECT_EQ(CarrierOf(bird), kid);
    EXPECT_LT(glm::distance(bird->transform().position(), birdAt), 1e-4f);
    EXPECT_TRUE(HasYaw(kid, 0.0f)) << "the turn does not go on";
    EXPECT_FALSE(HandsUp(pal));
    for (KActor* a : {kid, pal, bird}) EXPECT_TRUE(NoState(a)) << a->GetId();
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedThrowTest, ::testing::Values(30, 80, 110),
                         [](const auto& info) {
                             return std::string(info.param == 30   ? "InTheTurn"
                                                : info.param == 80 ? "InTheFlight"
                                                                   : "WhileCatching");
                         });

}  // namespace
}  // namespace blocks_test
