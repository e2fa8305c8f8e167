// Carrying: putting actors into points, connecting, replacing, the stack
// limit, setting down, the poses and the shown sizes of carried actors.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/files/paths.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/global_config.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/stage/stage_fixture.h"

namespace {

class CarryingTest : public StageFixture {
  protected:
    void SetUp() override {
        engine::Paths::SetDataDir(dir.path());
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(
            std::string("id,type,name,bundle,folder\n3009,EFFECT,push_out,sounds,Audio/Effect/\n"));
        StageFixture::SetUp();
    }
    void TearDown() override {
        StageFixture::TearDown();
        engine::Paths::SetDataDir({});
    }

    // An actor placed at position with a placed scale of 1.
    KActor* Actor(const char* templatePath, const std::string& id, glm::vec3 position = {}) {
        KActor* actor = Place(templatePath, id, position);
        actor->GetRaycasterHandler()->SetOriginScale(glm::vec3(1.0f));
        return actor;
    }
    static engine::Transform& PointOf(KActor* carrier) {
        return carrier->kActorPointController->parentActorInfo.point->transform();
    }
    // Put in (as a drag or a behaviour does: keeping the world turn, sizes updated) and connect.
    static void Carry(KActor* carrier, KActor* carried) {
        carried->SetParent(PointOf(carrier), false);
    }
    static KActor* CarrierOf(KActor* a) {
        return a->kActorPointController->parentActorInfo.kActor.get();
    }
    static KActor* CarriedBy(KActor* a) {
        return a->kActorPointController->childActorInfo.kActor.get();
    }
    static float Arm(KActor* a) { return a->animator->GetMainAnimator()->GetLayerWeight(1); }
    static glm::vec3 Shown(KActor* a) {
        return KActorController::Instance().GetScaleBaseActorPool(a);
    }
    static bool PushOutPlays() { return AudioEffectController::instance()->IsPlaying(3009); }

    fixtures::TempDir dir;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CarryingTest, DroppingIntoATakenPointSetsTheOldOneDownBesideTheRoot) {
    KActor* kid = Actor(KBODY_TEMPLATE, "kid", {2, 0, 1});
    KActor* box = Actor(BOX_TEMPLATE, "box");
    KActor* bird = Actor(BIRD_TEMPLATE, "bird", {4, 0, 0});
    KActor* top = Actor(BIRD_TEMPLATE, "top");
    Carry(kid, box);
    Carry(box, top);  // the old one leaves with what it carries
    ASSERT_EQ(CarriedBy(kid), box);
    EXPECT_FALSE(PushOutPlays());

    Carry(kid, bird);
    EXPECT_EQ(CarriedBy(kid), bird);
    EXPECT_EQ(CarrierOf(bird), kid);
    EXPECT_EQ(CarrierOf(box), nullptr);
    EXPECT_EQ(CarriedBy(box), top);
    // The kid's landing position: (x - r, 0, z - 2r) with its radius 0.3.
    EXPECT_EQ(box->transform().parent(), &pool->transform());
    ExpectNear(box->transform().position(), {1.7f, 0.0f, 0.4f}, "set down");
    EXPECT_TRUE(PushOutPlays());
    EXPECT_EQ(Arm(kid), 1.0f);  // still holding the new one
    EXPECT_EQ(bird->transform().parent(), &PointOf(kid));
}

TEST_F(CarryingTest, AnActorIsNeverCarriedByItselfOrByOneItCarries) {
    KActor* kid = Actor(KBODY_TEMPLATE, "kid");
    KActor* box = Actor(BOX_TEMPLATE, "box");
    KActor* top = Actor(BOX_TEMPLATE, "top");
    Carry(kid, box);
    Carry(box, top);
    for (KActor* carrier : {kid, box, top}) {
        SCOPED_TRACE(carrier->gameObject()->name);
        kid->SetParent(carrier, PointOf(carrier));
        EXPECT_EQ(CarrierOf(kid), nullptr);
        EXPECT_EQ(kid->transform().parent(), &pool->transform());
    }
    EXPECT_EQ(CarriedBy(kid), box);
    EXPECT_EQ(CarriedBy(box), top);
    EXPECT_EQ(Util::EngineHelper::GetRootKActor(top), kid);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "kid cannot be carried by top"));
}

TEST_F(CarryingTest, AFullStackOffersOnlyPointsThatCarryAndDropsWhatPassesTheTop) {
    KActor* stack[4];
    for (int i = 0; i < 4; ++i) stack[i] = Actor(BOX_TEMPLATE, "s" + std::to_string(i), {0, 0, 0});
    for (int i = 1; i < 4; ++i) Carry(stack[i - 1], stack[i]);
    auto& offers = KActorController::Instance();
    EXPECT_TRUE(offers.IsParentPointOffered(stack[0]));
    EXPECT_TRUE(offers.IsParentPointOffered(stack[2]));
    EXPECT_FALSE(offers.IsParentPointOffered(stack[3]));  // the top of a full stack

    // A stack of three and a carrier of two: the one that would stand at layer 4 is set down.
    KActor* lower[3];
    KActor* upper[3];
    for (int i = 0; i < 3; ++i) {
        lower[i] = Actor(BOX_TEMPLATE, "l" + std::to_string(i), {5, 0, 5});
        upper[i] = Actor(BOX_TEMPLATE, "u" + std::to_string(i), {-5, 0, 0});
    }
    for (int i = 1; i < 3; ++i) {
        Carry(lower[i - 1], lower[i]);
        Carry(upper[i - 1], upper[i]);
    }
    EXPECT_TRUE(offers.IsParentPointOffered(lower[2]));
    Carry(lower[2], upper[0]);
    EXPECT_EQ(Util::EngineHelper::GetChildCount(lower[0]), 3);
    EXPECT_EQ(CarriedBy(upper[0]), nullptr);
    EXPECT_EQ(CarrierOf(upper[1]), nullptr);
    EXPECT_EQ(CarriedBy(upper[1]), upper[2]);  // keeps what it carries
    // The root box's landing position: radius 0.4 (half its depth).
    ExpectNear(upper[1]->transform().position(), {4.6f, 0.0f, 4.2f}, "pushed off the top");
    EXPECT_TRUE(PushOutPlays());
}

TEST_F(CarryingTest, ConnectWithoutAProvisionalCarrierChangesNothing) {
    KActor* kid = Actor(KBODY_TEMPLATE, "kid");
    KActor* box = Actor(BOX_TEMPLATE, "box", {1, 0, 0});
    box->GetRaycasterHandler()->ConnectParentPoint();
    EXPECT_EQ(CarrierOf(box), nullptr);
    EXPECT_EQ(box->transform().parent(), &pool->transform());

    // Connecting again to the carrier that holds it keeps both links.
    Carry(kid, box);
    box->SetParent(PointOf(kid), false);
    EXPECT_EQ(CarrierOf(box), kid);
    EXPECT_EQ(CarriedBy(kid), box);
    EXPECT_FALSE(PushOutPlays());
}

TEST_F(CarryingTest, PutOutLowersTheArmAndStandsTheActorUnderThePool) {
    KActor* kid = Actor(KBODY_TEMPLATE, "kid", {1, 0, 1});
    KActor* box = Actor(BOX_TEMPLATE, "box");
    Carry(kid, box);
    ASSERT_EQ(Arm(kid), 1.0f);
    glm::vec3 held = box->transform().position();
    box->GetRaycasterHandler()->PutOutFromParentPoint(false);
    EXPECT_EQ(Arm(kid), 0.0f);
    EXPECT_EQ(CarriedBy(kid), nullptr);
    EXPECT_EQ(box->transform().parent(), &pool->transform());
    ExpectNear(box->transform().position(), held, "keeps its place");
    EXPECT_EQ(box->kActorPointController->GetCurrentParentPoint(), nullptr);

    // Nothing to take out of: only the variant with a position moves it.
    box->GetRaycasterHandler()->PutOutFromParentPoint(false);
    box->GetRaycasterHandler()->PutOutFromParentPoint({3, 0, 3}, false);
    ExpectNear(box->transform().localPosition(), {3, 0, 3}, "moved");
}

TEST_F(CarryingTest, PosesByPointKind) {
    struct Case {
        const char* carrier;
        const char* carried;
        std::string trigger;  // "" when the pose keeps the animation
        glm::vec3 localPosition;
        float arm;  // the carrier's arm
    };
    const Case cases[] = {
        {BOX_TEMPLATE, KBODY_TEMPLATE, "idle_sit", {0, -0.35f, 0}, 0},  // seated at its rest point
        {BOX_TEMPLATE, BIRD_TEMPLATE, "idle", {0, 0, 0}, 0},
        {BOX_TEMPLATE, BOX_TEMPLATE, "", {0, 0, 0}, 0},        // a prop keeps its animation
        {KBODY_TEMPLATE, BOX_TEMPLATE, "idle", {0, 0, 0}, 1},  // held in the hand
        {BIRD_TEMPLATE, KBODY_TEMPLATE, "", {0, 0, 0}, 0},     // standing on it: as it was
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string at = std::string(c.carrier) + " / " + c.carried;
        KActor* carrier = Actor(c.carrier, "carrier" + std::to_string(n), {3.0f * n, 0, 0});
        KActor* carried = Actor(c.carried, "carried" + std::to_string(n++));
        carried->animator->PlayAnimation("walk");
        Carry(carrier, carried);
        EXPECT_EQ(carried->animator->GetCurrentTrigger(), c.trigger.empty() ? "walk" : c.trigger)
            << at;
        ExpectNear(carried->transform().localPosition(), c.localPosition, at.c_str());
        EXPECT_EQ(Arm(carrier), c.arm) << at;
    }
}

TEST_F(CarryingTest, ASeatedActorIsNotMovedWhenPosedAgain) {
    KActor* box = Actor(BOX_TEMPLATE, "box");
    KActor* kid = Actor(KBODY_TEMPLATE, "kid");
    Carry(box, kid);
    kid->transform().SetLocalPosition({0, 0.2f, 0});
    kid->GetRaycasterHandler()->SetPutInAnimation(box, false);
    ExpectNear(kid->transform().localPosition(), {0, 0.2f, 0}, "re-posed");
}

TEST_F(CarryingTest, ShownSizesFollowTheGrabCarrierPlacedScale) {
    KActor* kid = Actor(KBODY_TEMPLATE, "kid");
    KActor* box = Actor(BOX_TEMPLATE, "box", {2, 0, 0});
    box->GetRaycasterHandler()->SetOriginScale(glm::vec3(2.0f));
    box->transform().SetLocalScale(glm::vec3(2.0f));

    Carry(kid, box);
    ExpectNear(Shown(box), glm::vec3(0.3f), "held");  // the kid's placed 1 x the grab ratio
    box->GetRaycasterHandler()->PutOutFromParentPoint(false);
    ExpectNear(Shown(box), glm::vec3(2.0f), "taken out");

    // A grab carrier carrying a chain goes into another's hand: the chain shrinks from the new
    // root.
    KActor* big = Actor(KBODY_TEMPLATE, "big", {-3, 0, 0});
    big->GetRaycasterHandler()->SetOriginScale(glm::vec3(2.0f));
    big->transform().SetLocalScale(glm::vec3(2.0f));
    KActor* held = Actor(KBODY_TEMPLATE, "held");
    Carry(kid, held);
    Carry(held, box);
    ExpectNear(Shown(box), glm::vec3(0.09f), "two grabs from the kid");
    Carry(big, kid);
    ExpectNear(Shown(kid), glm::vec3(0.6f), "kid in big's hand");
    ExpectNear(Shown(held), glm::vec3(0.18f), "held by a held kid");
    ExpectNear(Shown(box), glm::vec3(0.054f), "three grabs");
    EXPECT_TRUE(KActorController::Instance().BeingGrabInParent(box));
    EXPECT_FALSE(KActorController::Instance().BeingGrabInParent(big));

    // Seated instead of held: a sit carrier passes the rate on unchanged.
    KActor* seat = Actor(BOX_TEMPLATE, "seat", {6, 0, 0});
    KActor* rider = Actor(BIRD_TEMPLATE, "rider");
    Carry(seat, rider);
    Carry(kid, seat);
    ExpectNear(Shown(seat), glm::vec3(0.6f * 0.3f), "seat held by the kid");
    ExpectNear(Shown(rider), glm::vec3(0.6f * 0.3f), "rider on the held seat");
}

}  // namespace

TEST_F(CarryingTest, CarryingPointsGetAHiddenHighlightFromTheCreationScreen) {
    KActor* before = Actor(KBODY_TEMPLATE, "before");  // no creation screen yet: no highlight
    EXPECT_FALSE(before->kActorPointController->parentActorInfo.point->highLight);

    stage_testing::FakeGameController controller(pool);
    controller.pointHighlightPrefab = std::make_shared<engine::ObjectTemplate>(
        engine::ObjectTemplate{"ring", [] { return engine::GameObject::Create("ring"); }});
    KActor* kid = Actor(KBODY_TEMPLATE, "kid");
    PointMarker* grab = kid->kActorPointController->parentActorInfo.point.get();
    engine::GameObject* light = grab->highLight.get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->name, "highlight");
    EXPECT_EQ(light->transform().parent(), &grab->transform());
    EXPECT_FALSE(light->activeSelf());
    grab->SetHighlightActive(true);
    EXPECT_TRUE(light->activeSelf());
    // Resting points have none.
    EXPECT_FALSE(kid->kActorPointController->childActorInfo.point->highLight);
}
