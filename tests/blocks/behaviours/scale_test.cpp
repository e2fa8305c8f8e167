// "scale" run from programs on a stage, step by step: one second per block,
// the next starting from the scale reached, a carried stack re-scaled with its
// carrier, a broken scale keeping its size, and factors a file may spoil.
#include <gmock/gmock.h>

#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

// Follows a scale block through two values: the placed scale kept by the raycaster handler and the
// scale the actor really has on the stage. They move together for an actor standing free, and part
// while it hangs in another's grab point.
class ScaleTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        crate = Create("Box", "crate", {0, 0, 0});
        // Both begin at exactly 1, so the placed scale after a block can be compared with the
        // factor itself.
        for (KActor* a : {kid, crate}) a->GetRaycasterHandler()->SetOriginScale(glm::vec3(1));
        Step();
    }
    static BlockData Scale(const std::string& id, const std::string& value) {
        return Block(id, "scale", {{"SCALE_VALUE", value}});
    }
    static float Placed(KActor* a) { return a->GetRaycasterHandler()->GetOriginScale().x; }
    static float Shown(KActor* a) { return a->transform().localScale().x; }

    KActor* kid = nullptr;
    KActor* crate = nullptr;
};

// The first block runs from step 1 to 64 and the second starts on that same step, so it ends about
// step 127, before the last check at 131. Ending at 0.75 and not at 1.5 * 0.75 = 1.125 shows that
// a factor is a target, not a multiplier of the scale reached.
TEST_F(ScaleTest, TwoInARowEachTakeASecondAndTheSecondStartsWhereTheFirstEnded) {
    StartRun({{"kid", {Program({Scale("s1", "1.5"), Scale("s2", "0.75")})}}});
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start s1@kid expecting 1"));
    Step(31);
    // Step 32 is about halfway. The bounds are wide so that they ask only for a gradual change,
    // not for a certain curve.
    EXPECT_GT(Placed(kid), 1.05f);
    EXPECT_LT(Placed(kid), 1.45f);
    EXPECT_FLOAT_EQ(Shown(kid), Placed(kid));
    Step(32);
    EXPECT_FLOAT_EQ(Placed(kid), 1.5f);
    EXPECT_THAT(Take(), ElementsAre("64 stop s1@kid", "64 start s2@kid expecting 1"));
    Step();
    EXPECT_NEAR(Placed(kid), 1.5f, 0.02f) << "the second starts from 1.5";
    Step(66);
    EXPECT_FLOAT_EQ(Placed(kid), 0.75f);
    EXPECT_FLOAT_EQ(Shown(kid), 0.75f);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

// A block with nothing to change must not end early, or the blocks after it would run ahead of
// their time.
TEST_F(ScaleTest, SameScaleStillLastsASecond) {
    StartRun({{"kid", {Program({Scale("s", "1")})}}});
    Step(63);
    EXPECT_THAT(Take(), ElementsAre("1 start s@kid expecting 1"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("64 stop s@kid"));
}

TEST_F(ScaleTest, CarriedActorIsRescaledWithItsCarrierAsPlacingWould) {
    crate->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
    Step();
    KActorController& actors = KActorController::Instance();
    // Taken after the crate is in the hand, because parenting may change its scale; the test then
    // asks only for the ratio of 1.5.
    const glm::vec3 before = actors.GetScaleBaseActorPool(crate);
    StartRun({{"kid", {Program({Scale("s", "1.5")})}}});
    Step(70);
    EXPECT_FLOAT_EQ(Placed(kid), 1.5f);
    // Read before SetPerformScale below, which scales the stack itself and would hide a crate the
    // block had left behind.
    const glm::vec3 scaled = actors.GetScaleBaseActorPool(crate);
    EXPECT_NEAR(scaled.x, before.x * 1.5f, 1e-3f) << "the crate in the kid's hand grows with it";
    actors.SetPerformScale(kid);  // what placing the kid at 1.5 gives
    EXPECT_NEAR(actors.GetScaleBaseActorPool(crate).x, scaled.x, 1e-4f);
}

TEST_F(ScaleTest, ActorHangingInAGrabPointChangesOnlyItsPlacedScaleUntilSetDown) {
    crate->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
    Step();
    KActorController& actors = KActorController::Instance();
    const glm::vec3 hanging = actors.GetScaleBaseActorPool(crate);
    StartRun({{"crate", {Program({Scale("s", "1.5")})}}});
    Step(70);
    // The block still records the new size while the crate hangs, though nothing shows yet;
    // setting the crate down later takes its size from this record.
    EXPECT_FLOAT_EQ(Placed(crate), 1.5f);
    EXPECT_NEAR(actors.GetScaleBaseActorPool(crate).x, hanging.x, 1e-4f) << "it fits the hand";
    EXPECT_FLOAT_EQ(Placed(kid), 1.0f) << "the carrier is left alone";
    EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
    kid->GetRaycasterHandler()->DisconnectAndPlace(crate, kid);
    Step();
    EXPECT_NEAR(actors.GetScaleBaseActorPool(crate).x, 1.5f, 1e-4f) << "set down at its new size";
}

TEST_F(ScaleTest, BrokenScaleKeepsTheSizeReachedAndEndsTheBlock) {
    StartRun({{"kid", {Program({Scale("s", "1.5")})}}});
    Step(30);
    Take();
    // Adding the same state again from outside breaks the running scale, with no second block
    // involved.
    KActorStateExtends::AddState(kid, KActorState::SCALE);
    const float reached = Placed(kid);
    Step();
    EXPECT_THAT(Take(), ElementsAre("31 stop s@kid"));
    // Runs to step 71, past step 64 where an unbroken block would have reached 1.5, so a scale
    // still at work would show here.
    Step(40);
    EXPECT_FLOAT_EQ(Placed(kid), reached);
    EXPECT_FLOAT_EQ(Shown(kid), reached);
}

// One factor as text and what must come of it. A refused factor logs an error and leaves the scale
// at 1, a clamped one logs a warning and ends at the nearer limit, and a good one logs neither.
struct FactorCase {
    const char* text;
    float placed;  // after the block; 1 = left alone
    bool error;
    bool clamped;
};

class ScaleFactorTest : public ScaleTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(ScaleFactorTest, SpoiltFactorsPassOrAreClampedToThePanelsRange) {
    const FactorCase& c = GetParam();
    StartRun({{"kid", {Program({Scale("s", c.text)})}}});
    Step(70);
    EXPECT_FLOAT_EQ(Placed(kid), c.placed);
    // Compared for equality with the flag, so a message that should not be there fails the test as
    // well.
    EXPECT_EQ(h.LogContains(engine::LogLevel::Error, ""), c.error);
    EXPECT_EQ(h.LogContains(engine::LogLevel::Warning, "outside"), c.clamped);
}

// Text that is no finite number is refused, while a finite number out of range is clamped: "inf"
// leaves 1, but "1e30" ends at 1.5, and "0" and "-3" end at 0.75. One comma is read as the decimal
// point, yet a second separator, as in "1,2,3" or "1.2,3", spoils the number.
INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleFactorTest,
    // A decimal comma reads as a point (a project saved where decimals are written so).
    ::testing::Values(FactorCase{"1,2", 1.2f, false, false}, FactorCase{"1,2,3", 1.0f, true, false},
                      FactorCase{"1.2,3", 1.0f, true, false}, FactorCase{"", 1.0f, true, false},
                      FactorCase{"nan", 1.0f, true, false}, FactorCase{"inf", 1.0f, true, false},
                      FactorCase{"1.25", 1.25f, false, false}, FactorCase{"0", 0.75f, false, true},
                      FactorCase{"-3", 0.75f, false, true}, FactorCase{"1e30", 1.5f, false, true}));

}  // namespace
}  // namespace blocks_test
