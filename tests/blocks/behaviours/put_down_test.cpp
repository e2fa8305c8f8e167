// "putDown" and its passive side "bePutDown", step by step on a stage: when
// each side takes and loses its state, when the carried actor leaves its
// carrier and where it lands; stacks, carriers with nothing, a carried actor
// taken off meanwhile, broken sides, and "bePutDown" with spoilt parameters.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/carry_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;

class PutDownTest : public CarryFixture {
  protected:
    void PutDown(KActor* carrier) {
        std::vector<HeartStruct::CompiledEntity> actors;
        for (KActor* a : {kid, pal, crate, bird})
            actors.push_back(
                {a->GetId(), {a == carrier ? Program({Block("d", "putDown")}) : Program({})}});
        StartRun(std::move(actors));
    }
    // Where an actor standing at p with radius r is set down.
    static glm::vec3 LandingOf(glm::vec3 p, float r) { return {p.x - r, 0.0f, p.z - 2.0f * r}; }
    static bool HasYaw(KActor* a, float yaw) {
        glm::quat want = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        return std::abs(glm::dot(a->transform().rotation(), want)) > 0.9999f;
    }
    static bool Has(const StepView& v, KActorState state) {
        return std::find(v.states.begin(), v.states.end(), state) != v.states.end();
    }
};

TEST_F(PutDownTest, CarrierLetsGoAndTheCarriedActorFliesDownToItsLandingPosition) {
    Carry(kid, crate);
    PutDown(kid);
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start d@kid expecting 0.5"));
    EXPECT_TRUE(Holds(kid, KActorState::PUT_DOWN));
    Step();
    // The carrier's task starts: "throw", and the carried actor's part starts in the same tick.
    std::vector<std::string> lines = Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("2 start "));
    EXPECT_THAT(lines[0], ::testing::EndsWith("@crate"));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "throw");
    EXPECT_TRUE(Holds(crate, KActorState::BE_PUT_DOWN));
    EXPECT_EQ(CarrierIdOf(crate), "kid")
        << "the hands go down when the carried actor's task starts";
    EXPECT_EQ(Hands(kid), 1.0f);
    const glm::vec3 held = crate->transform().position();

    std::vector<StepView> views = Watch(60, kid, crate);
    EXPECT_EQ(views[0].carrier, "");
    EXPECT_EQ(views[0].hands, 0.0f);
    EXPECT_TRUE(views[0].flying);
    // Half a second from the carrier's task start at step 2, as the task
    // manager measures it, and the block ends a tick after the task.
    EXPECT_EQ(FirstLine(views, " stop d@", "kid"), 34);
    const int partEnded = FirstLine(views, " stop ", "crate");
    EXPECT_GE(partEnded, 3 + 30);
    EXPECT_LE(partEnded, 3 + 32);
    EXPECT_LT(glm::distance(crate->transform().position(), LandingOf(held, 0.4f)), 1e-3f)
        << "its own position and radius (the crate's is 0.4)";
    EXPECT_TRUE(HasYaw(crate, 180.0f));
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "idle");
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
}

TEST_F(PutDownTest, OnlyTheActorCarriedDirectlyIsSentAndItLandsWithItsLoad) {
    Carry(kid, pal);
    Carry(pal, bird);
    PutDown(kid);
    std::vector<StepView> views = Watch(60, kid, pal);
    EXPECT_GT(FirstLine(views, " start ", "pal"), 0);
    EXPECT_EQ(FirstLine(views, " start ", "bird"), -1);
    EXPECT_EQ(CarrierIdOf(pal), "");
    EXPECT_TRUE(OnGround(pal));
    EXPECT_EQ(CarrierIdOf(bird), "pal");
}

struct EmptyHanded {
    const char* name;
    const char* carrier;
    const char* expecting;
    int stopStep;
};

class PutDownEmptyHandedTest : public PutDownTest,
                               public ::testing::WithParamInterface<EmptyHanded> {};

TEST_P(PutDownEmptyHandedTest, PlaysTheFailureReactionAndSendsNothing) {
    const EmptyHanded& c = GetParam();
    KActor* carrier = controller->GetAllKActors().Find(c.carrier);
    PutDown(carrier);
    Step();
    EXPECT_THAT(Take(), ElementsAre(std::string("1 start d@") + c.carrier + c.expecting));
    EXPECT_EQ(carrier->animator->GetCurrentTrigger(), "failure");
    std::vector<StepView> views = Watch(120, carrier, carrier);
    EXPECT_EQ(FirstLine(views, " stop d@", c.carrier), c.stopStep);
    for (const StepView& v : views)
        EXPECT_THAT(v.lines, ::testing::Each(::testing::HasSubstr(" d@")));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(carrier));
}

INSTANTIATE_TEST_SUITE_P(Carriers, PutDownEmptyHandedTest,
                         ::testing::Values(EmptyHanded{"Child", "kid", " expecting 1.5", 92},
                                           EmptyHanded{"Bird", "bird", "", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PutDownTest, ActorTakenOffMeanwhileFliesFromWhereItStands) {
    Carry(kid, crate);
    PutDown(kid);
    Step();
    const glm::vec3 elsewhere(3.0f, 0.0f, -1.0f);
    crate->GetRaycasterHandler()->DisconnectAndPlace(crate, elsewhere);
    Watch(60, kid, crate);
    EXPECT_LT(glm::distance(crate->transform().position(), LandingOf(elsewhere, 0.4f)), 1e-3f);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
}

TEST_F(PutDownTest, BrokenCarrierEndsAtOnceAndTheActorItLetGoLandsAllTheSame) {
    Carry(kid, crate);
    PutDown(kid);
    Step(3);
    Take();
    KActorStateExtends::AddState(kid, KActorState::GO_TO);
    EXPECT_EQ(kid->animator->GetCurrentTrigger(), "idle");
    std::vector<StepView> views = Watch(60, kid, crate);
    EXPECT_EQ(FirstLine(views, " stop d@", "kid"), 4);
    EXPECT_GT(FirstLine(views, " stop ", "crate"), 30);
    EXPECT_TRUE(OnGround(crate));
    EXPECT_EQ(CarrierIdOf(crate), "");
}

TEST_F(PutDownTest, BrokenFlightDropsTheActorStraightDownAndEndsItsPart) {
    Carry(kid, crate);
    PutDown(kid);
    Step(12);
    Take();
    ASSERT_GT(crate->transform().position().y, 0.1f);
    const glm::vec3 high = crate->transform().position();
    KActorStateExtends::AddState(crate, KActorState::GO_TO);
    EXPECT_EQ(crate->transform().position(), glm::vec3(high.x, 0.0f, high.z));
    std::vector<StepView> views = Watch(5, kid, crate);
    EXPECT_EQ(FirstLine(views, " stop ", "crate"), 13);
    EXPECT_EQ(views.back().position, glm::vec3(high.x, 0.0f, high.z));
}

TEST_F(PutDownTest, SpoiltDurationsPassTheBlockWithAWarning) {
    const ParamMap cases[] = {
        {},
        {{"DURATION", ""}},
        {{"DURATION", "abc"}},
        {{"DURATION", "1,5"}},
        {{"DURATION", "-1"}},
        {{"DURATION", "nan"}},
        {{"DURATION", "inf"}},
    };
    Carry(kid, crate);
    for (const ParamMap& params : cases) {
        SCOPED_TRACE(params.empty() ? "none" : params.begin()->second);
        manager.Stop();
        h.ClearLog();
        const glm::vec3 position = crate->transform().position();
        StartRun({{"crate", {Program({Block("b", "bePutDown", params)})}}});
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("1 start b@crate", "2 stop b@crate"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "bePutDown"));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
        Step(30);
        EXPECT_EQ(crate->transform().position(), position);
        EXPECT_EQ(CarrierIdOf(crate), "kid");
    }
}

TEST_F(PutDownTest, PartSentToAnActorNobodyCarriesSetsItDownBesideWhereItStands) {
    const glm::vec3 start = crate->transform().position();
    StartRun({{"crate", {Program({Block("b", "bePutDown", {{"DURATION", "0.5"}})})}}});
    std::vector<StepView> views = Watch(60, crate, crate);
    EXPECT_GT(FirstLine(views, " stop b@", "crate"), 30);
    EXPECT_LT(glm::distance(crate->transform().position(), LandingOf(start, 0.4f)), 1e-3f);
}

}  // namespace
}  // namespace blocks_test
