// "jumpOnto" and "beJumpOnto" run from programs on a stage, step by step: the
// two actors' sequence (walk, arrival, the target's passive state and hands,
// the half-second jump, attaching), a carried jumper jumping down first,
// targets without a carrying point, busy, carrying or giving way, targets the
// jumper may not reach or that vanish mid-jump, and crafted programs.
#include <gmock/gmock.h>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "stage/scene/k_scene.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Checks that a jump links two actors at the right step, and that a failed or interrupted one
// leaves no wrong link, flight or state. Jump hands the four actors their programs; the jumper
// walks, and on its arrival a passive block starts on the target. That start line marks the step
// from which later timings count: JumpUntilArrival returns it, and the tests call it a. Links are
// read from both ends, CarrierOf on the carried actor and CarriedBy on the carrier. Carry makes
// such a link before a run, with the carrier as its first argument.
class JumpOntoTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-2, 0, 0});
        pal = Create("KBody", "pal", {2, 0, 0});
        crate = Create("Box", "crate", {0, 0, 4});
        bird = Create("Bird", "bird", {4, 0, 4});
        Step();
    }
    // The jumper's program; pal gets palBlocks, the others nothing.
    void Jump(KActor* jumper, const std::string& target, BlockList palBlocks = {}) {
        // palBlocks is ignored when pal itself is the jumper. The idle actors still get an empty
        // program, so that a block sent to them can run.
        std::vector<HeartStruct::CompiledEntity> actors;
        for (KActor* a : {kid, pal, crate, bird})
            actors.push_back({a->GetId(),
                              {a == jumper ? Program({Block("j", "jumpOnto", {{"TARGET", target}})})
                                           : Program(a == pal ? palBlocks : BlockList{})}});
        StartRun(std::move(actors));
    }
    // Runs the jump up to the arrival, when the target's block starts; returns that step.
    int JumpUntilArrival(KActor* jumper, const std::string& target) {
        Jump(jumper, target);
        // The first step logs the jumper's own start. Taking it away leaves the target's start as
        // the next line, and that is the arrival.
        Step();
        Take();
        return StepUntilLines();
    }
    // Weight of the main animator's layer 1: 1 with the hands raised, 0 with them down.
    static float Hands(KActor* a) { return a->animator->GetMainAnimator()->GetLayerWeight(1); }
    static std::string Trigger(KActor* a) { return a->animator->GetCurrentTrigger(); }
    bool Flying(KActor* a) const { return a->GetFlyComponent()->IsFlying(); }

    KActor* kid = nullptr;
    KActor* pal = nullptr;
    KActor* crate = nullptr;
    KActor* bird = nullptr;
};

TEST_F(JumpOntoTest, JumperWalksUpJumpsAndIsCarriedWhileTheTargetRaisesItsHands) {
    Jump(kid, "pal");
    Step();
    // Three seconds whatever the distance.
    EXPECT_THAT(Take(), ElementsAre("1 start j@kid expecting 3"));
    EXPECT_TRUE(Holds(kid, KActorState::JUMP_ONTO));
    Step();
    EXPECT_EQ(Trigger(kid), "walk");

    // Arrival: the jump starts and the target's passive block with it.
    const int a = StepUntilLines();
    // The two stand 4 units apart, so more than a second of walking has to pass first.
    ASSERT_GT(a, 60);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], EndsWith("@pal"));
    EXPECT_TRUE(Flying(kid));
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_NEAR(kid->transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(glm::distance(kid->transform().position(), pal->transform().position()), 1.0f);
    EXPECT_TRUE(Holds(pal, KActorState::BE_JUMP_ONTO));
    EXPECT_EQ(Hands(pal), 0.0f) << "hands go up when its task starts";
    Step();
    EXPECT_EQ(Hands(pal), 1.0f);

    // Mid-jump: in the air, not yet carried.
    Step(14);
    // Fifteen steps after arrival, a quarter of a second, is about the middle of the jump.
    EXPECT_GT(kid->transform().position().y, 1.0f);
    EXPECT_EQ(CarrierOf(kid), nullptr);

    // Half a second after arrival (a tween starts in the frame after its creation).
    Step(15);
    // At a + 30 the kid is still in the air and nothing is logged. The block's end, the link and
    // the exact landing place all come together at a + 31.
    EXPECT_TRUE(Flying(kid));
    EXPECT_THAT(Take(), IsEmpty());
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::to_string(a + 31) + " stop j@kid"));
    EXPECT_EQ(CarrierOf(kid), pal);
    EXPECT_EQ(CarriedBy(pal), kid);
    EXPECT_LT(glm::distance(kid->transform().position(), PointOf(pal)), 1e-4f);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
    EXPECT_TRUE(Holds(pal, KActorState::BE_JUMP_ONTO));

    // The target's state lasts 0.51 s from its task's start; it carries the jumper,
    // so its hands stay up.
    Step();
    // 0.51 seconds take 31 steps; counted from the task's start at a + 1, the state is gone at a +
    // 32, and the block ends one step later.
    EXPECT_TRUE(KActorStateExtends::isEmptyState(pal));
    EXPECT_EQ(StepUntilLines(), a + 33);
    EXPECT_THAT(lines[0], EndsWith("@pal"));
    EXPECT_EQ(Hands(pal), 1.0f);
    EXPECT_EQ(CarrierOf(kid), pal);
}

TEST_F(JumpOntoTest, CarriedJumperJumpsDownBesideItsCarrierFirst) {
    Carry(kid, bird);
    Step();
    const glm::vec3 start = bird->transform().position();
    ASSERT_GT(start.y, 0.5f);
    Jump(bird, "crate");
    Step(2);
    EXPECT_EQ(CarrierOf(bird), nullptr) << "off at the task's start";
    EXPECT_EQ(CarriedBy(kid), nullptr);
    EXPECT_EQ(Hands(kid), 0.0f);
    EXPECT_TRUE(Flying(bird));
    EXPECT_LT(glm::distance(bird->transform().position(), start), 0.2f) << "from where it was";
    // Half a second of jumping down is 30 steps, and one more covers the tween's late start. This
    // is step 33 of the run.
    Step(31);
    EXPECT_FALSE(Flying(bird));
    // The kid's landing position: its radius 0.3 to the left and twice that in front.
    EXPECT_LT(glm::distance(bird->transform().position(), glm::vec3(-2.3f, 0, -0.6f)), 0.05f);
    // Landed, the bird faces negative z, and its walk to the crate has already begun.
    EXPECT_NEAR(bird->transform().eulerAngles().y, 180.0f, 0.5f);
    EXPECT_EQ(Trigger(bird), "walk");
    Take();
    ASSERT_GT(StepUntilLines(), 0);
    EXPECT_THAT(lines[0], EndsWith("@crate"));
    // The line before was the crate's passive block starting at the arrival, so the next one must
    // be the end of the jump itself.
    const int end = StepUntilLines();
    EXPECT_THAT(lines, ElementsAre(std::to_string(end) + " stop j@bird"));
    EXPECT_EQ(CarrierOf(bird), crate);
    EXPECT_LT(glm::distance(bird->transform().position(), PointOf(crate)), 1e-4f);
}

// lastSteps is the closing wait plus one step: 91 for a failure reaction of 1.5 seconds, 61 for a
// plain second.
struct NoPointCase {
    const char* name;
    const char* jumper;
    const char* trigger;  // what it plays after arriving
    int lastSteps;        // from arrival to the block's end
};

class JumpOntoNoPointTest : public JumpOntoTest,
                            public ::testing::WithParamInterface<NoPointCase> {};

TEST_P(JumpOntoNoPointTest, TargetWithoutACarryingPointStillHearsOfTheJump) {
    const NoPointCase& c = GetParam();
    // Without this point there is nothing to land on, yet the target's block must still start.
    pal->kActorPointController->parentActorInfo.point = nullptr;
    KActor* jumper = controller->GetAllKActors().Find(c.jumper);
    const int a = JumpUntilArrival(jumper, "pal");
    ASSERT_GT(a, 0);
    EXPECT_THAT(lines[0], EndsWith("@pal"));
    EXPECT_TRUE(Holds(pal, KActorState::BE_JUMP_ONTO));
    EXPECT_FALSE(Flying(jumper));
    const glm::vec3 arrived = jumper->transform().position();
    Step();
    EXPECT_EQ(Trigger(jumper), c.trigger);
    // The target's passive block may log its own stop in between, so the wait is for the jumper's
    // line and not just for the next one.
    const int end = StepUntilLineEndingWith("stop j@" + std::string(c.jumper), 200);
    EXPECT_EQ(end - a, c.lastSteps);
    EXPECT_EQ(jumper->transform().position(), arrived) << "stays where it stands";
    EXPECT_EQ(CarrierOf(jumper), nullptr);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(jumper));
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumpOntoNoPointTest,
                         ::testing::Values(NoPointCase{"HumanoidFails", "kid", "failure", 91},
                                           NoPointCase{"SpriteWaitsASecond", "bird", "idle", 61}),
                         [](const auto& info) { return std::string(info.param.name); });

// expecting is the tail of the start line, empty when no length is announced. A stopStep of 92 is
// the reaction's 1.5 seconds, 90 steps, and two more; the bird's block is over at step 2.
struct InvalidCase {
    const char* name;
    const char* jumper;
    const char* target;  // null: no "TARGET" at all
    const char* expecting;
    int stopStep;
};

class JumpOntoInvalidTest : public JumpOntoTest,
                            public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(JumpOntoInvalidTest, PlaysTheFailureReactionAndSendsNothing) {
    const InvalidCase& c = GetParam();
    const std::string name = c.name;
    // Three cases need preparing and are picked by their name, so a case renamed in the table must
    // be renamed here too. In one pal carries the kid that wants to jump onto it, in the other the
    // kid carries the bird it aims at.
    if (name == "Hidden") pal->gameObject()->SetActive(false);
    if (name == "ItsOwnCarrier") Carry(pal, kid);
    if (name == "ItsCarriedActor") Carry(kid, bird);
    Step();
    KActor* jumper = controller->GetAllKActors().Find(c.jumper);
    const glm::vec3 before = jumper->transform().position();
    ParamMap params;
    // A null target leaves the parameter out entirely, which is a different case from an empty
    // one.
    if (c.target) params.Set("TARGET", c.target);
    // pal and bird get empty programs, so that a passive block wrongly sent to them would show up
    // in the log.
    StartRun({{c.jumper, {Program({Block("j", "jumpOnto", params)})}},
              {"pal", {Program({})}},
              {"bird", {Program({})}}});
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::string("1 start j@") + c.jumper + c.expecting));
    EXPECT_EQ(Trigger(jumper), "failure");
    // Any actor's line would end this wait, so the expected step also proves that nothing was
    // logged before it.
    EXPECT_EQ(StepUntilLines(), c.stopStep) << "and nobody else starts a block";
    EXPECT_THAT(lines, ElementsAre(std::to_string(c.stopStep) + " stop j@" + c.jumper));
    EXPECT_EQ(jumper->transform().position(), before);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(jumper));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(pal));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, JumpOntoInvalidTest,
    ::testing::Values(InvalidCase{"Missing", "kid", nullptr, " expecting 1.5", 92},
                      InvalidCase{"Empty", "kid", "", " expecting 1.5", 92},
                      InvalidCase{"Unknown", "kid", "nobody", " expecting 1.5", 92},
                      InvalidCase{"APosition", "kid", "(1.0, 0.0, 1.0)", " expecting 1.5", 92},
                      InvalidCase{"Itself", "kid", "kid", " expecting 1.5", 92},
                      InvalidCase{"Hidden", "kid", "pal", " expecting 1.5", 92},
                      InvalidCase{"ItsOwnCarrier", "kid", "pal", " expecting 1.5", 92},
                      InvalidCase{"ItsCarriedActor", "kid", "bird", " expecting 1.5", 92},
                      InvalidCase{"SpriteFailsAtOnce", "bird", "nobody", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct VanishCase {
    const char* name;
    bool removed;  // taken off the stage, else hidden
};

class JumpOntoVanishTest : public JumpOntoTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(JumpOntoVanishTest, TargetVanishingMidJumpDropsTheJumperToTheGround) {
    const int a = JumpUntilArrival(kid, "pal");
    ASSERT_GT(a, 0);
    // Ten of the jump's thirty steps: the kid is well off the ground and not yet linked to pal.
    Step(10);
    ASSERT_GT(kid->transform().position().y, 0.5f);
    // Hiding and removing the target must have the same outcome for the jumper, so the checks
    // below do not tell them apart.
    if (GetParam().removed)
        controller->RemoveKActor(*pal);
    else
        pal->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(Flying(kid));
    // Exactly zero after a single step: the jumper is put on the ground at once, with no fall to
    // wait for.
    EXPECT_EQ(kid->transform().position().y, 0.0f);
    EXPECT_EQ(Trigger(kid), "failure");
    EXPECT_EQ(CarrierOf(kid), nullptr);
    const glm::vec3 dropped = kid->transform().position();
    const int end = StepUntilLineEndingWith("stop j@kid", 300);
    // The vanishing is noticed at a + 11. The reaction then takes 90 steps, and the block ends one
    // step after it.
    EXPECT_EQ(end, a + 11 + 91) << "the failure reaction's length after the vanishing";
    EXPECT_EQ(kid->transform().position(), dropped);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

INSTANTIATE_TEST_SUITE_P(Targets, JumpOntoVanishTest,
                         ::testing::Values(VanishCase{"Hidden", false},
                                           VanishCase{"Removed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpOntoTest, TargetGivingWayBeforeTheLandingLetsTheJumperFall) {
    const int a = JumpUntilArrival(kid, "pal");
    ASSERT_GT(a, 0);
    Step(10);
    ASSERT_EQ(Hands(pal), 1.0f);
    // The target starts walking: its passive state is broken.
    KActorStateExtends::AddState(pal, KActorState::GO_TO);
    // The break takes effect inside AddState: state and raised hands are gone before another step
    // has run.
    EXPECT_FALSE(Holds(pal, KActorState::BE_JUMP_ONTO));
    EXPECT_EQ(Hands(pal), 0.0f) << "it carries nobody";
    Step(20);
    // The passive block's id is cut out of its start line. In "137 start x@pal" the search from
    // index 4 skips the space after the number and finds the one before x, which leaves "x@pal" to
    // put behind "stop".
    EXPECT_THAT(Take(), ElementsAre(std::to_string(a + 11) + " stop " +
                                    lines[0].substr(lines[0].find(' ', 4) + 1)));
    EXPECT_TRUE(Flying(kid));
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::to_string(a + 31) + " stop j@kid"));
    EXPECT_EQ(CarrierOf(kid), nullptr);
    EXPECT_EQ(CarriedBy(pal), nullptr);
    EXPECT_EQ(kid->transform().position().y, 0.0f) << "straight down from where the jump ended";
    // The jump ran its full length towards the carrying point. As pal no longer receives it, the
    // kid is dropped there instead of linked: x stays the point's and only the height goes to 0.
    EXPECT_NEAR(kid->transform().position().x, PointOf(pal).x, 1e-4f);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

struct BusyCase {
    const char* name;
    const char* type;
    const char* param;
    const char* value;
    bool keepsItsBlock;  // its own block runs on to its end
};

class JumpOntoBusyTest : public JumpOntoTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(JumpOntoBusyTest, BusyTargetTakesThePassiveBlockBesideItsOwn) {
    const BusyCase& c = GetParam();
    Jump(kid, "pal", {Block("own", c.type, {{c.param, c.value}})});
    // Zero stands for an end not seen yet, which works because a step has run before any line is
    // read.
    int landed = 0;
    int ownEnd = 0;
    glm::vec3 palAtLanding{0.0f};
    // The two ends may come in either order, so the loop waits for both. The limit of 900 steps,
    // fifteen seconds, keeps a missing line from looping forever.
    while ((landed == 0 || ownEnd == 0) && step < 900) {
        Step();
        for (const auto& line : Take()) {
            if (line.ends_with("stop j@kid")) landed = step;
            if (line.ends_with("stop own@pal")) ownEnd = step;
        }
        // True in the landing step only, so this is where pal stood at that very moment.
        if (landed == step) palAtLanding = pal->transform().position();
    }
    EXPECT_EQ(CarrierOf(kid), pal);
    if (c.keepsItsBlock) {
        // The wait of four seconds ends near step 240, and the kid has landed before that.
        EXPECT_GT(ownEnd, landed);
        EXPECT_NEAR(ownEnd, 4 * 60, 5) << "its wait is left alone";
    } else {
        EXPECT_FALSE(Holds(pal, KActorState::GO_TO)) << "its walk gave way to the jumper";
        EXPECT_EQ(pal->transform().position(), palAtLanding) << "and does not go on";
        // pal set out from x = 2 for x = -6. Being more than 3 units short of the goal shows that
        // its walk was cut off and not completed.
        EXPECT_GT(glm::distance(palAtLanding, glm::vec3(-6, 0, 0)), 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, JumpOntoBusyTest,
                         ::testing::Values(BusyCase{"Waiting", "wait", "WAIT_TIME", "Four", true},
                                           BusyCase{"WalkingTowardsTheJumper", "goTo", "TARGET",
                                                    "(-6.0, 0.0, 0.0)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpOntoTest, TargetAlreadyCarryingSetsItsActorDownForTheJumper) {
    Carry(crate, bird);
    Step();
    Jump(kid, "crate");
    ASSERT_GT(StepUntilLineEndingWith("stop j@kid"), 0);
    EXPECT_EQ(CarrierOf(kid), crate);
    // The crate's end of the link must have changed from the bird to the kid; the bird's own end
    // is checked next.
    EXPECT_EQ(CarriedBy(crate), kid);
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(bird->transform().position().y, 0.0f) << "set down, not left in the air";
}

TEST_F(JumpOntoTest, CarriedTargetTakesTheJumperOnTopOfItsStack) {
    Carry(kid, bird);
    Step();
    Jump(pal, "bird");
    ASSERT_GT(StepUntilLineEndingWith("stop j@pal"), 0);
    // From the ground up the stack is now kid, bird, pal: the jump went to the bird's point at the
    // height where the kid holds it.
    EXPECT_EQ(CarrierOf(pal), bird);
    EXPECT_EQ(CarrierOf(bird), kid) << "the stack stays as it was below the jumper";
    EXPECT_LT(glm::distance(pal->transform().position(), PointOf(bird)), 1e-4f);
}

// A run is stopped while a carried jumper is in the air; the scene's reset
// puts every actor back where it was edited.
TEST_F(JumpOntoTest, StopDuringTheJumpDownLeavesTheResetPlacementAlone) {
    Carry(pal, kid);
    Step();
    // Recorded after the link is made, so the placement to return to is the kid on pal and not the
    // one from SetUp.
    for (KActor* a : {kid, pal, crate, bird}) a->RecordEditingData();
    engine::GameObject* object = engine::GameObject::Create("scene");
    KScene* scene = object->AddComponent<KScene>();
    // The scene is made by hand here, so its table of actors has to be filled before Reset is
    // called.
    for (KActor* a : {kid, pal, crate, bird}) scene->allKActor.Set(a->GetId(), a);
    Jump(kid, "crate");
    Step(10);
    // Both conditions must hold at the stop, off pal and still in the air, or the run was not cut
    // in the middle of the jump down.
    ASSERT_TRUE(Flying(kid));
    ASSERT_EQ(CarrierOf(kid), nullptr);
    manager.Stop();
    scene->Reset();
    // Forty steps outlast what was left of the half-second jump, so a flight that survived the
    // stop would have carried the kid off pal by now.
    Step(40);
    EXPECT_EQ(CarrierOf(kid), pal);
    EXPECT_LT(glm::distance(kid->transform().position(), PointOf(pal)), 1e-4f);
    EXPECT_FALSE(Flying(kid));
}

}  // namespace
}  // namespace blocks_test
