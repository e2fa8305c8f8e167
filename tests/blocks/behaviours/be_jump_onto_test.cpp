// "beJumpOnto" as a saved program may name it: its type alone dispatches it,
// so any actor id and any parameters can reach it. Spoilt values and absent
// actors pass the block without touching anyone; a sound one holds the
// passive state for its duration and a hundredth.
#include <gmock/gmock.h>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

class BeJumpOntoTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-2, 0, 0});
        Step();
    }
    static float Hands(KActor* a) { return a->animator->GetMainAnimator()->GetLayerWeight(1); }
    KActor* kid = nullptr;
};

TEST_F(BeJumpOntoTest, HoldsStillWithRaisedHandsForTheDurationAndAHundredth) {
    StartRun({{"kid", {Program({Block("w", "goTo", {{"TARGET", "(4.0, 0.0, 0.0)"}})})}}});
    Step(30);
    ASSERT_TRUE(KActorStateExtends::HasState(kid, KActorState::GO_TO, false));
    // Sent by a jumper, the block runs beside what the actor does and breaks its walk.
    manager.AddDynamicBlocks("kid", {Block("d", "beJumpOnto", {{"DURATION", "1"}})});
    Take();
    Step();
    EXPECT_THAT(Take(), ElementsAre("31 start d@kid"));
    EXPECT_FALSE(KActorStateExtends::HasState(kid, KActorState::GO_TO, false));
    EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::BE_JUMP_ONTO, false));
    const glm::vec3 held = kid->transform().position();
    Step();
    EXPECT_EQ(Hands(kid), 1.0f);
    Step(60);
    EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::BE_JUMP_ONTO, false));
    Step();
    EXPECT_FALSE(KActorStateExtends::HasState(kid, KActorState::BE_JUMP_ONTO, false));
    EXPECT_EQ(Hands(kid), 0.0f) << "it carries nobody";
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "idle");
    EXPECT_EQ(kid->transform().position(), held);
}

TEST_F(BeJumpOntoTest, CraftedProgramsPassTheBlockWithoutTouchingAnyone) {
    struct Crafted {
        const char* name;
        const char* entity;
        ParamMap params;
        bool warns;  // spoilt values are logged; absent actors pass quietly
    };
    const Crafted cases[] = {
        {"no duration", "kid", {}, true},
        {"a word", "kid", {{"DURATION", "half"}}, true},
        {"a comma", "kid", {{"DURATION", "0,5"}}, true},
        {"negative", "kid", {{"DURATION", "-1"}}, true},
        {"not a number", "kid", {{"DURATION", "nan"}}, true},
        {"too large for a float", "kid", {{"DURATION", "1e40"}}, true},
        {"an actor that is not there", "nobody", {{"DURATION", "0.5"}}, false},
        {"a hidden actor", "hidden", {{"DURATION", "0.5"}}, false},
    };
    Create("Bird", "hidden", {3, 0, 3})->gameObject()->SetActive(false);
    for (const Crafted& c : cases) {
        SCOPED_TRACE(c.name);
        manager.Stop();
        h.ClearLog();
        StartRun(
            {{c.entity, {Program({Block("b", "beJumpOnto", c.params)})}}, {"kid", {Program({})}}});
        Step(2);
        EXPECT_THAT(Take(), ::testing::Contains("2 stop b@" + std::string(c.entity)));
        EXPECT_EQ(h.LogContains(engine::LogLevel::Warning, "beJumpOnto b of"), c.warns);
        EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, ""));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
        EXPECT_EQ(Hands(kid), 0.0f);
    }
}

}  // namespace
}  // namespace blocks_test
