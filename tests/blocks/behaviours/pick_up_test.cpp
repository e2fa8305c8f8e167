// "pickUp" and its passive side "bePickUp", step by step on a stage: when the
// target takes and loses its passive state, when and where it is attached,
// when each block ends; pickers and targets that are busy, hidden, carried,
// already carrying or without carrying point; and "bePickUp" as a saved
// program may name it, with any parameters.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "tests/blocks/carry_fixture.h"

namespace blocks_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class PickUpTest : public CarryFixture {
  protected:
    // `picker` picks `target` up; the target runs `own` (nothing by default).
    void PickUp(KActor* picker, const std::string& target, BlockList own = {}) {
        std::vector<HeartStruct::CompiledEntity> actors;
        for (KActor* a : {kid, pal, crate, bird}) {
            if (!a->gameObject()) continue;
            actors.push_back({a->GetId(),
                              {a == picker ? Program({Block("p", "pickUp", {{"TARGET", target}})})
                                           : Program(a->GetId() == target ? own : BlockList{})}});
        }
        StartRun(std::move(actors));
    }
    static bool HoldsBePickUp(const StepView& v) {
        return std::find(v.states.begin(), v.states.end(), KActorState::BE_PICK_UP) !=
               v.states.end();
    }
};

struct LiftCase {
    const char* name;
    const char* picker;
    const char* target;
    int turn;         // steps from the arrival to the send (a tween starts a frame late)
    int attachAfter;  // steps from the send to the attach
    bool flies;       // the target flies towards the picker's point first
};

class PickUpLiftTest : public PickUpTest, public ::testing::WithParamInterface<LiftCase> {};

// The send is the step at which "bePickUp" starts on the target: the picker
// queues it from its arrival (or its turn's end) in that step's frame.
TEST_P(PickUpLiftTest, FollowsTheTimingOfTheTwoSides) {
    const LiftCase& c = GetParam();
    KActor* picker = controller->GetAllKActors().Find(c.picker);
    KActor* target = controller->GetAllKActors().Find(c.target);
    const glm::vec3 before = target->transform().position();
    PickUp(picker, c.target);
    std::vector<StepView> views = Watch(420, picker, target);
    EXPECT_THAT(views[0].lines, ElementsAre(std::string("1 start p@") + c.picker + " expecting 3"));

    const int sent = FirstLine(views, " start ", c.target);
    ASSERT_GT(sent, 1);
    const int stateOn = First(views, HoldsBePickUp);
    const int stateOff =
        First(views, [&](const StepView& v) { return v.step > sent && !HoldsBePickUp(v); });
    const int attached = First(views, [&](const StepView& v) { return v.carrier == c.picker; });
    const int ended = FirstLine(views, " stop ", c.picker);
    EXPECT_EQ(stateOn, sent);
    const int arrived =
        First(views, [](const StepView& v) { return v.step > 2 && v.actorTrigger != "walk"; });
    EXPECT_EQ(sent - arrived, c.turn) << "a child turns to its target first";
    EXPECT_EQ(attached - sent, c.attachAfter);
    EXPECT_LT(attached, stateOff) << "the decisive test falls inside the passive state";
    // Its task starts a step after the send and lives the decisive moment and a hundredth.
    EXPECT_EQ(stateOff - sent, c.attachAfter + 1);
    EXPECT_EQ(FirstLine(views, " stop ", c.target), stateOff + 1);
    // The pick lasts a second, the turn to the viewer half a second, and the task goes a tick
    // later.
    EXPECT_EQ(ended - sent, 92);

    const StepView& justBefore = views[attached - 2];
    if (c.flies) {
        EXPECT_EQ(First(views, [](const StepView& v) { return v.flying; }), sent + 1);
        EXPECT_TRUE(justBefore.flying) << "attached just before its flight would have ended";
        EXPECT_GT(justBefore.position.y, 0.3f);
    } else {
        EXPECT_EQ(justBefore.position, before) << "a humanoid lifts its target where it stands";
    }
    EXPECT_EQ(CarrierIdOf(target), c.picker);
    EXPECT_LT(glm::distance(target->transform().position(), PointOf(picker)), 1e-4f);
    EXPECT_TRUE(HasYaw(picker, 180.0f));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(picker));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(target));
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, PickUpLiftTest,
    ::testing::Values(LiftCase{"ChildLiftsAProp", "kid", "crate", 31, 19, false},
                      LiftCase{"ChildLiftsABird", "kid", "bird", 31, 19, false},
                      LiftCase{"ChildLiftsAChild", "kid", "pal", 31, 19, false},
                      LiftCase{"BirdLiftsAProp", "bird", "crate", 0, 61, true},
                      LiftCase{"PropLiftsABird", "crate", "bird", 0, 61, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpTest, ChildKeepsItsHandsRaisedUnderWhatItLifted) {
    PickUp(kid, "crate");
    std::vector<StepView> views = Watch(420, kid, crate);
    const int attached = First(views, [](const StepView& v) { return v.carrier == "kid"; });
    const int ended = FirstLine(views, " stop ", "kid");
    ASSERT_GT(attached, 0);
    EXPECT_EQ(views[attached - 2].hands, 0.0f);
    for (int s = attached; s <= ended; ++s) EXPECT_EQ(views[s - 1].hands, 1.0f) << s;
}

TEST_F(PickUpTest, PickerWithoutCarryingPointWalksUpWaitsAndLiftsNothing) {
    RemoveCarryingPoint(kid);
    PickUp(kid, "pal", {Block("w", "wait", {{"WAIT_TIME", "Max"}})});
    std::vector<StepView> views = Watch(420, kid, kid);
    const int ended = FirstLine(views, " stop ", "kid");
    ASSERT_GT(ended, 0);
    const int arrived =
        First(views, [](const StepView& v) { return v.step > 2 && v.trigger != "walk"; });
    // The turn towards the target, a second's wait, and the task goes a tick later.
    EXPECT_EQ(ended - arrived, 92);
    for (const StepView& v : views)
        for (const std::string& line : v.lines)
            if (line.ends_with("@pal")) EXPECT_THAT(line, ::testing::HasSubstr(" w@pal")) << line;
    EXPECT_EQ(CarrierIdOf(pal), "");
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

TEST_F(PickUpTest, CarriedPickerLandsBesideItsCarrierThenWalks) {
    Carry(pal, bird);
    const glm::vec3 land(2.0f - 0.3f, 0.0f, 3.0f - 0.6f);  // pal's radius is 0.3
    PickUp(bird, "crate");
    std::vector<StepView> views = Watch(420, pal, bird);
    EXPECT_EQ(views[1].carrier, "") << "off its carrier at the task's start";
    EXPECT_EQ(views[1].hands, 0.0f) << "the carrier's hands go down";
    EXPECT_TRUE(views[1].flying);
    const int landed = First(views, [](const StepView& v) { return v.step > 2 && !v.flying; });
    ASSERT_GT(landed, 0);
    EXPECT_LT(glm::distance(views[landed - 1].position, land), 0.05f);
    EXPECT_GT(FirstLine(views, " stop ", "bird"), landed);
    EXPECT_EQ(CarrierIdOf(crate), "bird");
}

TEST_F(PickUpTest, TargetCarriedByAThirdActorLeavesItWhenItsPartStarts) {
    Carry(pal, crate);
    PickUp(kid, "crate");
    std::vector<StepView> views = Watch(420, pal, crate);
    const int sent = FirstLine(views, " start ", "crate");
    ASSERT_GT(sent, 0);
    EXPECT_EQ(views[sent - 1].carrier, "pal");
    EXPECT_EQ(views[sent].carrier, "") << "its task starts a step after the send";
    EXPECT_EQ(views[sent].hands, 0.0f);
    EXPECT_EQ(CarrierIdOf(crate), "kid");
}

TEST_F(PickUpTest, PickerThatCarriesAlreadySetsTheOldLoadDownBesideIt) {
    Carry(kid, bird);
    PickUp(kid, "crate");
    Watch(420, kid, crate);
    EXPECT_EQ(CarrierIdOf(crate), "kid");
    EXPECT_EQ(CarrierIdOf(bird), "");
    EXPECT_TRUE(OnGround(bird));
}

TEST_F(PickUpTest, TargetThatCarriesIsLiftedWithItsLoad) {
    Carry(pal, bird);
    PickUp(kid, "pal");
    Watch(420, kid, pal);
    EXPECT_EQ(CarrierIdOf(pal), "kid");
    EXPECT_EQ(CarrierIdOf(bird), "pal");
}

TEST_F(PickUpTest, ClickedBlockOfADebugRunLiftsItsTargetAndTheRunEndsAfterBoth) {
    DebugSingle("kid", Block("p", "pickUp", {{"TARGET", "crate"}}));
    std::vector<StepView> views = Watch(420, kid, crate);
    const int liftEnded = FirstLine(views, " stop ", "crate");
    const int ended = FirstLine(views, " stop p@", "kid");
    EXPECT_GT(liftEnded, 0) << "the target's part runs in a debug run too";
    EXPECT_GT(ended, liftEnded);
    EXPECT_EQ(CarrierIdOf(crate), "kid");
    EXPECT_FALSE(manager.GetRuntimeData().GetIsDebugging()) << "the run has ended by itself";
}

struct InvalidTarget {
    const char* name;
    const char* picker;
    const char* target;
    const char* expecting;  // the failure clip's length; nothing for a sprite
    int stopStep;
    void (*prepare)(KActor* kid, KActor* crate);
};

class PickUpInvalidTest : public PickUpTest, public ::testing::WithParamInterface<InvalidTarget> {};

TEST_P(PickUpInvalidTest, PlaysTheFailureReactionAndSendsNothing) {
    const InvalidTarget& c = GetParam();
    if (c.prepare) c.prepare(kid, crate);
    KActor* picker = controller->GetAllKActors().Find(c.picker);
    const glm::vec3 before = picker->transform().position();
    const std::string crateCarrier = CarrierIdOf(crate);
    PickUp(picker, c.target);
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::string("1 start p@") + c.picker + c.expecting));
    EXPECT_EQ(picker->animator->GetCurrentTrigger(), "failure");
    std::vector<StepView> views = Watch(120, picker, crate);
    EXPECT_EQ(FirstLine(views, " stop ", c.picker), c.stopStep);
    EXPECT_EQ(FirstLine(views, " start ", "crate"), -1) << "nothing is sent";
    EXPECT_EQ(picker->transform().position(), before);
    EXPECT_EQ(CarrierIdOf(crate), crateCarrier);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(picker));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PickUpInvalidTest,
    ::testing::Values(
        InvalidTarget{"Empty", "kid", "", " expecting 1.5", 92, nullptr},
        InvalidTarget{"Unknown", "kid", "nobody", " expecting 1.5", 92, nullptr},
        InvalidTarget{"Position", "kid", "(1.0, 0.0, 1.0)", " expecting 1.5", 92, nullptr},
        InvalidTarget{"Itself", "kid", "kid", " expecting 1.5", 92, nullptr},
        InvalidTarget{"Hidden", "kid", "crate", " expecting 1.5", 92,
                      [](KActor*, KActor* crate) { crate->gameObject()->SetActive(false); }},
        InvalidTarget{"CarriesThePicker", "kid", "crate", " expecting 1.5", 92,
                      [](KActor* kid, KActor* crate) { Carry(crate, kid); }},
        InvalidTarget{"CarriedByThePicker", "kid", "crate", " expecting 1.5", 92,
                      [](KActor* kid, KActor* crate) { Carry(kid, crate); }},
        InvalidTarget{"SpriteFailsAtOnce", "bird", "nobody", "", 2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct LostTarget {
    const char* name;
    void (*lose)(stage_testing::FakeGameController& controller, KActor* crate);
};

class PickUpLostTargetTest : public PickUpTest, public ::testing::WithParamInterface<LostTarget> {};

TEST_P(PickUpLostTargetTest, StopsTheWalkAtTheNextTickAndEndsAfterTheReaction) {
    PickUp(kid, "crate");
    Step(30);
    Take();
    GetParam().lose(*controller, crate);
    Step();
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "failure");
    const glm::vec3 stopped = kid->transform().position();
    std::vector<StepView> views = Watch(120, kid, kid);
    EXPECT_EQ(FirstLine(views, " stop ", "kid"), 31 + 91);
    EXPECT_LT(glm::distance(kid->transform().position(), stopped), 0.01f) << "the walk has stopped";
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

INSTANTIATE_TEST_SUITE_P(Ways, PickUpLostTargetTest,
                         ::testing::Values(LostTarget{"Hidden",
                                                      [](auto&, KActor* crate) {
                                                          crate->gameObject()->SetActive(false);
                                                      }},
                                           LostTarget{"Removed",
                                                      [](auto& controller, KActor* crate) {
                                                          controller.RemoveKActor(*crate);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpTest, TargetBusyWithATurnIsInterruptedAndGoesOnAfterItsLift) {
    PickUp(kid, "pal",
           {Block("r", "rotate", {{"ANGLE", "(0.0, 90.0, 0.0)"}, {"DURATION", "20"}}),
            Block("w", "wait", {{"WAIT_TIME", "One"}})});
    std::vector<StepView> views = Watch(420, kid, pal);
    const int sent = First(views, HoldsBePickUp);
    ASSERT_GT(sent, 0);
    EXPECT_THAT(views[sent - 2].states, ElementsAre(KActorState::ROTATE));
    EXPECT_THAT(views[sent - 1].states, ElementsAre(KActorState::BE_PICK_UP))
        << "its turn is broken by the lift";
    const int liftEnded = FirstLine(views, " stop ", "pal");
    EXPECT_GT(liftEnded, sent);
    // Its own program waits under the lift and goes on after it.
    EXPECT_EQ(FirstLine(views, " stop r@", "pal"), liftEnded + 2);
    EXPECT_EQ(FirstLine(views, " start w@", "pal"), liftEnded + 2);
    EXPECT_EQ(CarrierIdOf(pal), "kid");
}

}  // namespace
}  // namespace blocks_test
