// "lookAt" run from programs on a stage, step by step: turns towards stage
// positions and actors, the corrective turn after a target moved, a target
// lost during the turn, a broken turn and positions a project file may spoil.
// Targets the actor may not face are in aimed_block_test.cpp.
#include <gmock/gmock.h>

#include <cmath>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LookAtTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        crate = Create("Box", "crate", {0, 0, 0});
        bird = Create("Bird", "bird", {3, 0, 3});
        Step();
    }
    void Look(KActor* actor, const std::string& target) {
        StartRun({{actor->GetId(), {Program({Block("l", "lookAt", {{"TARGET", target}})})}}});
    }
    // Degrees between the actor's forward and the horizontal direction to p.
    static float AngleTo(KActor* a, glm::vec3 p) {
        glm::vec3 to = p - a->transform().position();
        to.y = 0.0f;
        glm::vec3 f = a->transform().forward();
        float c = glm::dot(glm::normalize(f), glm::normalize(to));
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
    static std::string Trigger(KActor* a) { return a->animator->GetCurrentTrigger(); }

    KActor* kid = nullptr;
    KActor* crate = nullptr;
    KActor* bird = nullptr;
};

// 1.067 s of game time at 60 frames a second, from the task's start in step 2.
constexpr int kTurnEnds = 67;

TEST_F(LookAtTest, TurnToAPositionTakesTheSameTimeForAnyAngleAndKeepsTheActorUpright) {
    const glm::vec3 points[] = {{-3, 0, 5}, {-3, 0, -5}, {2, 0, 0.5f}, {0, 4, 0}};
    for (glm::vec3 p : points) {
        SCOPED_TRACE(p.x);
        manager.Stop();
        Look(kid, fmt::format("({}, {}, {})", p.x, p.y, p.z));
        Step();
        EXPECT_THAT(Take(), ElementsAre("1 start l@kid expecting 1.067"));
        Step();
        EXPECT_EQ(Trigger(kid), "walk");
        EXPECT_EQ(StepUntilLines(), kTurnEnds);
        EXPECT_LT(AngleTo(kid, p), 1.0f);
        EXPECT_NEAR(kid->transform().forward().y, 0.0f, 1e-4f) << "the look point is at its height";
        EXPECT_EQ(Trigger(kid), "idle");
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
    }
}

TEST_F(LookAtTest, StillTargetIsFacedInOneTurn) {
    Look(kid, "crate");
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start l@kid expecting 1.067"));
    EXPECT_EQ(StepUntilLines(), kTurnEnds);
    EXPECT_LT(AngleTo(kid, crate->transform().position()), 1.0f);
}

TEST_F(LookAtTest, TargetThatMovedDuringTheTurnGetsOneCorrectiveTurnWithoutWalking) {
    Look(kid, "crate");
    Step(30);
    crate->transform().SetPosition({-3, 0, -4});  // behind the kid now
    Step(kTurnEnds - 30);
    EXPECT_THAT(Take(), ElementsAre("1 start l@kid expecting 1.067"));
    EXPECT_NE(Trigger(kid), "walk");
    EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::LOOK_AT, false));
    EXPECT_GT(StepUntilLines(), kTurnEnds + 1);
    EXPECT_LT(AngleTo(kid, crate->transform().position()), 1.0f);
}

TEST_F(LookAtTest, TargetHiddenDuringTheTurnStopsItAndPlaysTheFailureReaction) {
    Look(kid, "crate");
    Step(20);
    crate->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Trigger(kid), "failure");
    const glm::quat stopped = kid->transform().rotation();
    Step(10);
    EXPECT_EQ(kid->transform().rotation(), stopped) << "the turn has stopped";
    Take();
    EXPECT_EQ(StepUntilLines(), 21 + 91);
    EXPECT_EQ(Trigger(kid), "idle");
}

TEST_F(LookAtTest, BrokenTurnStopsAtOnceAndTheBlockEndsAtTheNextTick) {
    Look(kid, "(-3.0, 0.0, -5.0)");
    Step(20);
    Take();
    KActorStateInfoPtr next = KActorStateExtends::AddState(kid, KActorState::LOOK_AT);
    const glm::quat stopped = kid->transform().rotation();
    Step();
    EXPECT_THAT(Take(), ElementsAre("21 stop l@kid"));
    Step(10);
    EXPECT_EQ(kid->transform().rotation(), stopped);
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_TRUE(KActorStateExtends::HasState(kid, next));
}

TEST_F(LookAtTest, SpoiltPositionsPassTheBlockWithAnError) {
    for (const char* target : {"(1.0, 2.0)", "(a, 0, 0)", "(nan, 0, 0)", "(inf, 0, 1)"}) {
        SCOPED_TRACE(target);
        manager.Stop();
        h.ClearLog();
        const glm::quat before = kid->transform().rotation();
        Look(kid, target);
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("2 stop l@kid"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, ""));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
        Step(10);
        EXPECT_EQ(kid->transform().rotation(), before);
    }
}

TEST_F(LookAtTest, HiddenOrAbsentActorPassesTheBlockWithoutEffect) {
    kid->gameObject()->SetActive(false);
    StartRun({{"kid", {Program({Block("l", "lookAt", {{"TARGET", "crate"}})})}},
              {"ghost", {Program({Block("g", "lookAt", {{"TARGET", "crate"}})})}}});
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("1 start l@kid", "1 start g@ghost",  //
                                    "2 stop l@kid", "2 stop g@ghost"));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

}  // namespace
}  // namespace blocks_test
