// The carrying steps of the two-actor blocks: leaving a carrier in mid-air
// for the ground beside it, and attaching into a carrier's point only with
// its consent, falling to the ground otherwise.
#include "blocks/steps/carrying_steps.h"

#include <gmock/gmock.h>

#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

class CarryingStepsTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        bird = Create("Bird", "bird", {3, 0, 0});
        Step();
    }
    KActor* kid = nullptr;
    KActor* bird = nullptr;
};

TEST_F(CarryingStepsTest, CarriedActorLeavesWhereItIsAndLandsBesideItsCarrier) {
    bird->SetParent(CarryingSteps::CarryingPointOf(kid)->transform(), false);
    Step();
    const glm::vec3 start = bird->transform().position();
    ASSERT_GT(start.y, 0.5f);
    const int from = step;
    int landed = 0;
    CarryingSteps::JumpDownBeside(bird, kid, 0.5f, [&] { landed = step; });
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(kid->kActorPointController->childActorInfo.kActor.get(), nullptr);
    EXPECT_LT(glm::distance(bird->transform().position(), start), 1e-4f) << "no jump at the start";
    Step(40);
    // Half a second of frames; a tween starts in the frame after its creation.
    EXPECT_NEAR(landed - from, 31, 1);
    // The kid's radius is 0.3: left of it and in front.
    EXPECT_LT(glm::distance(bird->transform().position(), glm::vec3(-3.3f, 0, -0.6f)), 1e-3f);
    EXPECT_NEAR(bird->transform().eulerAngles().y, 180.0f, 0.5f);
}

struct AttachCase {
    const char* name;
    bool consents;       // the carrier holds the passive state
    bool hasPoint;       // the carrier has a carrying point
    bool carrierExists;  // the carrier is on the stage at all
    bool attached;
};

class CarryingStepsAttachTest : public CarryingStepsTest,
                                public ::testing::WithParamInterface<AttachCase> {};

TEST_P(CarryingStepsAttachTest, AttachesOnlyWithConsentElseFallsToTheGround) {
    const AttachCase& c = GetParam();
    if (c.consents) KActorStateExtends::AddState(kid, KActorState::BE_JUMP_ONTO);
    if (!c.hasPoint) kid->kActorPointController->parentActorInfo.point = nullptr;
    bird->transform().SetPosition({-2.8f, 1.2f, 0.1f});
    const bool attached = CarryingSteps::AttachOrDrop(bird, c.carrierExists ? kid : nullptr,
                                                      KActorState::BE_JUMP_ONTO);
    EXPECT_EQ(attached, c.attached);
    if (c.attached) {
        EXPECT_EQ(CarrierOf(bird), kid);
        EXPECT_EQ(kid->kActorPointController->childActorInfo.kActor.get(), bird);
        EXPECT_LT(glm::distance(bird->transform().position(),
                                CarryingSteps::CarryingPointOf(kid)->transform().position()),
                  1e-4f);
    } else {
        EXPECT_EQ(CarrierOf(bird), nullptr);
        EXPECT_EQ(bird->transform().position(), glm::vec3(-2.8f, 0.0f, 0.1f));
    }
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarryingStepsAttachTest,
                         ::testing::Values(AttachCase{"Consenting", true, true, true, true},
                                           AttachCase{"WithoutTheState", false, true, true, false},
                                           AttachCase{"WithoutAPoint", true, false, true, false},
                                           AttachCase{"Gone", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
