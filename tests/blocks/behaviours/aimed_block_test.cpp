// "goTo" and "lookAt" share their start: aimed at an actor it may not walk to or
// face, an actor plays the failure reaction, and neither moves nor turns.
#include <gmock/gmock.h>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

// A block under test; id is the name under which its start shows up in the run's lines.
struct AimedBlock {
    const char* type;
    const char* id;
};

struct InvalidTarget {
    const char* name;
    const char* actor;
    const char* target;
    const char* expecting;  // the failure clip's length; nothing for a sprite
    // What StepUntilLines must return: 92 for a start at step 1 with a reaction of 1.5, and 2
    // where nothing is waited for.
    int stopStep;
};

class AimedBlockInvalidTargetTest
    : public BlocksFixture,
      public ::testing::WithParamInterface<std::tuple<AimedBlock, InvalidTarget>> {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        Create("KBody", "kid", {-3, 0, 0});
        Create("KBody", "pal", {3, 0, 2});
        Create("Bird", "bird", {0, 0, 6});
        Step();
    }
};

TEST_P(AimedBlockInvalidTargetTest, PlaysTheFailureReactionAndNeitherMovesNorTurns) {
    const auto& [block, c] = GetParam();
    KActor* pal = controller->GetAllKActors().Find("pal");
    // Hides pal only in the case that aims at it, which is what makes that target invalid; the
    // other cases leave it visible.
    pal->gameObject()->SetActive(std::string(c.target) != "pal");
    KActor* actor = controller->GetAllKActors().Find(c.actor);
    // Both are taken before the run starts, so a move or turn in its very first step is caught
    // too.
    const glm::vec3 position = actor->transform().position();
    const glm::quat rotation = actor->transform().rotation();
    StartRun({{actor->GetId(), {Program({Block(block.id, block.type, {{"TARGET", c.target}})})}}});
    Step();
    // The only line so far is the start, for example "1 start g@kid expecting 1.5"; a stop in the
    // same step would fail here.
    EXPECT_THAT(Take(),
                ElementsAre(std::string("1 start ") + block.id + "@" + c.actor + c.expecting));
    // Holds for the bird as well, although its block ends a step later.
    EXPECT_EQ(actor->animator->GetCurrentTrigger(), "failure");
    EXPECT_EQ(StepUntilLines(), c.stopStep);
    // Compared exactly, without a tolerance, so even a slight drift towards the target fails.
    EXPECT_EQ(actor->transform().position(), position);
    EXPECT_EQ(actor->transform().rotation(), rotation);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(actor));
}

// Combine crosses the two blocks with the five targets, which makes ten tests.
INSTANTIATE_TEST_SUITE_P(
    Targets, AimedBlockInvalidTargetTest,
    ::testing::Combine(
        ::testing::Values(AimedBlock{"goTo", "g"}, AimedBlock{"lookAt", "l"}),
        ::testing::Values(InvalidTarget{"Empty", "kid", "", " expecting 1.5", 92},
                          InvalidTarget{"Unknown", "kid", "nobody", " expecting 1.5", 92},
                          InvalidTarget{"Itself", "kid", "kid", " expecting 1.5", 92},
                          InvalidTarget{"Hidden", "kid", "pal", " expecting 1.5", 92},
                          InvalidTarget{"SpriteFailsAtOnce", "bird", "", "", 2})),
    [](const auto& info) {
        // GoogleTest needs unique names of letters, digits and underscores; these come out like
        // goTo_Hidden.
        return std::string(std::get<0>(info.param).type) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace blocks_test
