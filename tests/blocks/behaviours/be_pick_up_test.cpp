// "bePickUp" as a saved program may name it, with any parameters, and the
// lifts that go wrong half-way: none crashes or holds up a run, and no actor
// is left hanging in the air unattached.
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/carry_fixture.h"

namespace blocks_test {
namespace {

class BePickUpTest : public CarryFixture {
  protected:
    // Starts a run in which this actor alone has a program, made of the given blocks.
    void Run(KActor* actor, BlockList blocks) { StartRun({{actor->GetId(), {Program(blocks)}}}); }
    // Static, so it can be handed to WatchUntil as a plain function as well as called on a single
    // view.
    static bool HoldsBePickUp(const StepView& v) {
        return std::find(v.states.begin(), v.states.end(), KActorState::BE_PICK_UP) !=
               v.states.end();
    }
};

struct Crafted {
    const char* name;
    ParamMap params;
    bool warns;                      // names no actor as its picker
    // A plain function pointer, so the lambdas below cannot capture and reach the actors through
    // the fixture they are given.
    void (*prepare)(CarryFixture&);  // nothing by default
};

class BePickUpCraftedTest : public BePickUpTest, public ::testing::WithParamInterface<Crafted> {};

TEST_P(BePickUpCraftedTest, EndsWithTheActorOnTheGroundAndUnlinked) {
    const Crafted& c = GetParam();
    if (c.prepare) c.prepare(*this);
    // Read after prepare, which may have put the crate into another actor's hands.
    const glm::vec3 before = crate->transform().position();
    // Drops what the setup logged, so the warning and error checks below speak of this run alone.
    h.ClearLog();
    Run(crate, {Block("b", "bePickUp", c.params)});
    std::vector<StepView> views = Watch(120, crate, crate);
    // A positive step means the stop line came within the 120 watched, so the block did not hang.
    EXPECT_GT(FirstLine(views, " stop b@", "crate"), 0);
    EXPECT_EQ(CarrierIdOf(crate), "");
    EXPECT_TRUE(OnGround(crate));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, ""));
    EXPECT_EQ(h.LogContains(engine::LogLevel::Warning, "no picker"), c.warns);
    // Checked only where no picker was found. In the other cases the crate may rightly end
    // elsewhere, as when it drops from pal's hands, so there only the ground and the missing link
    // count.
    if (c.warns) EXPECT_EQ(crate->transform().position(), before) << "nobody to be lifted by";
}

// The warning is about a target that leads to no actor, as in the first four cases. The other five
// name an actor that exists but is hidden, is the crate itself, is carried by it or never picks,
// and these pass without a warning.
INSTANTIATE_TEST_SUITE_P(
    Params, BePickUpCraftedTest,
    ::testing::Values(Crafted{"NoTarget", {}, true, nullptr},
                      Crafted{"Empty", {{"TARGET", ""}}, true, nullptr},
                      Crafted{"Unknown", {{"TARGET", "nobody"}}, true, nullptr},
                      Crafted{"Position", {{"TARGET", "(1.0, 2.0, 3.0)"}}, true, nullptr},
                      Crafted{"Itself", {{"TARGET", "crate"}}, false, nullptr},
                      Crafted{"HiddenPicker",
                              {{"TARGET", "bird"}},
                              false,
                              [](CarryFixture& f) { f.bird->gameObject()->SetActive(false); }},
                      Crafted{"PickerItCarries",
                              {{"TARGET", "bird"}},
                              false,
                              [](CarryFixture& f) { Carry(f.crate, f.bird); }},
                      Crafted{"CarriedAndNobodyPicks",
                              {{"TARGET", "kid"}},
                              false,
                              [](CarryFixture& f) { Carry(f.pal, f.crate); }},
                      Crafted{"CarriedAndFlownToABirdThatDoesNotPick",
                              {{"TARGET", "bird"}},
                              false,
                              [](CarryFixture& f) { Carry(f.pal, f.crate); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BePickUpTest, PickUpWithoutTargetPassesWithAWarning) {
    Run(kid, {Block("p", "pickUp")});
    Step(2);
    // The stop comes one step after the start, so the faulty block delays its program by no more
    // than that.
    EXPECT_THAT(Take(), ::testing::ElementsAre("1 start p@kid", "2 stop p@kid"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "names no target"));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

struct Interruption {
    const char* name;
    // Gets the controller too, because removing the bird goes through it while a newer action
    // needs just the bird.
    void (*interrupt)(stage_testing::FakeGameController& controller, KActor* bird);
};

class BePickUpInterruptedTest : public BePickUpTest,
                                public ::testing::WithParamInterface<Interruption> {};

// The target flies on into where the point was and, unattached, drops there.
TEST_P(BePickUpInterruptedTest, BirdStoppedMidPickLeavesItsTargetOnTheGround) {
    // The crate has an empty program, so the part it plays comes from the bird's pick.
    StartRun({{"bird", {Program({Block("p", "pickUp", {{"TARGET", "crate"}})})}},
              {"crate", {Program({})}}});
    std::vector<StepView> views = WatchUntil(420, bird, crate, HoldsBePickUp);
    // Tells a pick that reached the crate from a watch that merely ran out of its 420 steps.
    ASSERT_TRUE(HoldsBePickUp(views.back()));
    // Goes on into the lift, so the interruption finds the crate in the air; the flying and height
    // checks on the first view confirm it.
    Step(30);
    GetParam().interrupt(*controller, bird);
    // The crate takes both places because the bird may have been removed by now and must not be
    // watched.
    views = Watch(60, crate, crate);
    EXPECT_TRUE(views.front().flying) << "its flight is not stopped";
    EXPECT_GT(views.front().position.y, 0.3f);
    const int landed = First(views, [](const StepView& v) { return !v.flying; });
    ASSERT_GT(landed, 0);
    // First gives a step number, not an index: with the first view at step 200 and the landing at
    // 215, this reads views[15]. The crate must be down in the very step its flight ends, with no
    // step spent hanging.
    EXPECT_NEAR(views[landed - views.front().step].position.y, 0.0f, 1e-4f);
    EXPECT_TRUE(views[landed - views.front().step].states.empty())
        << "its part ends with the flight";
    EXPECT_EQ(CarrierIdOf(crate), "");
    EXPECT_TRUE(OnGround(crate));
}

// In one case the bird stays on the stage with something newer to do, in the other it is gone, so
// the crate's landing may not depend on its picker still being there.
INSTANTIATE_TEST_SUITE_P(Ways, BePickUpInterruptedTest,
                         ::testing::Values(Interruption{"NewerAction",
                                                        [](auto&, KActor* bird) {
                                                            KActorStateExtends::AddState(
                                                                bird, KActorState::GO_TO);
                                                        }},
                                           Interruption{"Removed",
                                                        [](auto& controller, KActor* bird) {
                                                            controller.RemoveKActor(*bird);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Placement {
    const char* name;
    bool onPal;  // the crate sits in pal's hands, so its part takes it off into the air
};

class BePickUpBrokenTest : public BePickUpTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(BePickUpBrokenTest, NewerActionOfTheTargetStopsTheLiftAndItStandsOnTheGround) {
    if (GetParam().onPal) Carry(pal, crate);
    // With nothing of its own to run, the crate can only write a stop line for the part the pick
    // sends it, which is why the search below needs no block id.
    StartRun({{"kid", {Program({Block("p", "pickUp", {{"TARGET", "crate"}})})}},
              {"crate", {Program({})}}});
    std::vector<StepView> views = WatchUntil(420, kid, crate, HoldsBePickUp);
    // The step at which the crate was first seen in its part; the later expectations count from
    // here.
    const int sent = views.back().step;
    Step(5);
    // Throws away the lines of the five steps, so those searched below come after the break.
    Take();
    KActorStateExtends::AddState(crate, KActorState::GO_TO);
    views = Watch(120, kid, crate);
    // If sent is 100, the five steps end at 105, the break falls between steps, and the stop
    // appears at 106.
    EXPECT_EQ(FirstLine(views, " stop ", "crate"), sent + 6) << "its part ends with the break";
    // The picker keeps its own timing and stops 86 steps after the crate's part, however early
    // that part broke off.
    EXPECT_EQ(FirstLine(views, " stop ", "kid"), sent + 92) << "the pick ends as it would";
    EXPECT_EQ(Hands(kid), 0.0f);
    EXPECT_EQ(CarrierIdOf(crate), "");
    EXPECT_TRUE(OnGround(crate));
}

INSTANTIATE_TEST_SUITE_P(Places, BePickUpBrokenTest,
                         ::testing::Values(Placement{"OnTheGround", false},
                                           Placement{"InAnotherActorsHands", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BePickUpTest, BrokenPartCancelsItsFailureReaction) {
    Run(kid, {Block("b", "bePickUp", {{"TARGET", "nobody"}})});
    // Far enough for the failure reaction to have begun, but not to have ended.
    Step(10);
    ASSERT_EQ(kid->animator->GetCurrentTrigger(), "failure");
    KActorStateExtends::AddState(kid, KActorState::GO_TO);
    // Set by hand in place of a real walk, after the new state has broken the part, so a reaction
    // that was not cancelled would later overwrite it.
    kid->animator->PlayAnimation("walk");
    // Leaves time for any leftover of the reaction to act; if one did, the trigger would no longer
    // be "walk".
    Step(120);
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "walk") << "the newer action keeps its pose";
}

}  // namespace
}  // namespace blocks_test
