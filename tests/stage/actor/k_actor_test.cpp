/*
 * Tests the actor as a whole: turning toward points, the camera and other actors, greying out and
 * flashing its materials, its resting face, its walking component and its event list. The last
 * group covers the editing snapshot: RecordEditingData stores pose and carrier, a run changes
 * them, and ResetKActorEditingData puts them back. Being carried is recorded on both sides, in the
 * child's parent info and the carrier's childActorInfo, as well as in the transform tree, so these
 * tests check several of them together. Turns and flashes are stepped in simulated time.
 */
#include "stage/actor/k_actor.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/movement/k_actor_nav_component.h"
#include "tests/stage/stage_fixture.h"

namespace {

constexpr float kEps = 1e-3f;
// Actors turn toward a target at 40 degrees a second: the figure itself, so a
// wrong speed in the code fails.
constexpr float kTurnDegreesPerSecond = 40.0f;

class ActorTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        kid = Place(KBODY_TEMPLATE, "kid-id", {0, 0, 0});
    }
    // Degrees between the actor's forward and the direction to a point on the ground.
    static float Off(KActor* actor, glm::vec3 point) { return actor->LookAtAngle(point); }

    KActor* kid = nullptr;
};

TEST_F(ActorTest, IdIsTheObjectName) {
    EXPECT_EQ(kid->GetId(), "kid-id");
    EXPECT_EQ(pool->transform().Find("kid-id")->gameObject()->GetComponent<KActor>(), kid);
}

TEST_F(ActorTest, RadiusIsHalfTheBoxDepthOrTheCapsuleRadius) {
    EXPECT_FLOAT_EQ(kid->GetRadius(), 0.3f);
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    // Half of the depth 0.6 is 0.3. The scale of 3 set below must not enter, or the radius would
    // come out as 0.9.
    box->GetComponent<engine::BoxCollider>()->size = {1, 2, 0.6f};
    box->transform().SetLocalScale(glm::vec3(3.0f));
    EXPECT_FLOAT_EQ(box->GetRadius(), 0.3f);
}

TEST_F(ActorTest, LookAtAngleAndDuration) {
    // Templates face +Z; the actor stands at the origin.
    EXPECT_NEAR(kid->LookAtAngle({0, 0, 5}), 0.0f, kEps);
    EXPECT_NEAR(kid->LookAtAngle({5, 0, 0}), 90.0f, kEps);
    EXPECT_NEAR(kid->LookAtAngle({0, 0, -5}), 180.0f, kEps);
    // The angle has no sign, so a point to the left also counts 90 degrees, and 90 / 40 gives 2.25
    // seconds.
    EXPECT_NEAR(kid->LookAtDuration({-5, 0, 0}), 90.0f / kTurnDegreesPerSecond, kEps);
}

TEST_F(ActorTest, LookAtCameraAtOnceOrAnimated) {
    int calls = 0;
    glm::vec3 camera{0, 0, -10};
    // The immediate form turns within the call and ignores the callback, even when time passes
    // afterwards.
    kid->LookAtCamera(false, [&] { ++calls; });
    EXPECT_NEAR(Off(kid, camera), 0.0f, 0.1f);
    h.RunFor(2.0);
    EXPECT_EQ(calls, 0);

    kid->transform().SetEulerAngles({0, 0, 0});
    kid->LookAtCamera(true, [&] { ++calls; });
    // The animated turn takes a fixed time of about 0.8 s. At 40 degrees a second this half turn
    // would need 4.5 s.
    h.RunFor(0.75);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(Off(kid, camera), 0.1f);
    h.RunFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Off(kid, camera), 0.0f, 0.1f);
    EXPECT_NEAR(kid->transform().forward().y, 0.0f, kEps);  // the camera's height is ignored
}

TEST_F(ActorTest, LookAtKActorTowardAStillTargetCallsBackOnce) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {4, 0, 0});
    int calls = 0;
    kid->LookAtKActor(bird, [&] { ++calls; });
    // The 90 degree turn takes 2.25 s, and the checks sit 0.05 s before and after its end. Three
    // more seconds then show that a finished turn neither restarts nor reports again.
    float duration = 90.0f / kTurnDegreesPerSecond;
    h.RunFor(duration - 0.05);
    EXPECT_EQ(calls, 0);
    h.RunFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(kid->lookAtTweener.IsActive());
    EXPECT_TRUE(kid->needToUpdateTargetPosition);
    EXPECT_NEAR(Off(kid, {4, 0, 0}), 0.0f, 0.1f);
    h.RunFor(3.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActorTest, LookAtKActorFollowsAMovingTargetUntilItStops) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {4, 0, 0});
    int calls = 0;
    kid->LookAtKActor(bird, [&] { ++calls; });
    for (int i = 0; i < 120; ++i) {  // two seconds walking around the kid
        // At 0.02 rad a frame the bird circles at about 69 degrees a second, faster than the kid
        // can turn. The callback has to wait until the target rests, even if the kid happens to
        // face it on the way.
        float a = (i + 1) * 0.02f;
        bird->transform().SetLocalPosition({4 * std::cos(a), 0, 4 * std::sin(a)});
        h.Frame();
        ASSERT_EQ(calls, 0) << "frame " << i;
    }
    glm::vec3 stop = bird->transform().position();
    // No turn is longer than 180 degrees, so 4.5 s is enough from whatever heading the kid has
    // when the bird stops.
    h.RunFor(180.0f / kTurnDegreesPerSecond + 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Off(kid, stop), 0.0f, 0.2f);
}

TEST_F(ActorTest, LookAtKActorAlreadyAimedCallsBackAtTheFirstUpdate) {
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {0, 0, 4});
    int calls = 0;
    // Even with no angle to cover, the callback comes through an update and not from inside the
    // call.
    kid->LookAtKActor(bird, [&] { ++calls; });
    h.Frames(2);  // made in this frame, plays from the next
    EXPECT_EQ(calls, 1);
}

TEST_F(ActorTest, BreakLookAtTweenStopsTheTurnWithoutCallback) {
    int calls = 0;
    kid->LookAtPosition({5, 0, 0}, 1.0f, [&] { ++calls; });
    h.RunFor(0.3);
    // Set to false to prove that breaking the turn restores it; a flag left false would carry over
    // into the next turn.
    kid->needToUpdateTargetPosition = false;
    kid->BreakLookAtTween();
    EXPECT_TRUE(kid->needToUpdateTargetPosition);
    h.RunFor(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(Off(kid, {5, 0, 0}), 1.0f);
}

TEST_F(ActorTest, LookAtAngleTurnsTheShortestWay) {
    bool done = false;
    kid->transform().SetEulerAngles({0, 350, 0});
    // This overload takes Euler angles, not a point. From 350 to 10 the short way is 20 degrees
    // through 0, so halfway the yaw is near 0, while the long way would pass 180.
    kid->LookAtAngle(glm::vec3(0, 10, 0), 1.0f, [&] { done = true; });
    h.RunFor(0.5);
    float yaw = kid->transform().eulerAngles().y;
    EXPECT_TRUE(yaw > 350.0f || yaw < 10.0f) << yaw;
    h.RunFor(0.6);
    EXPECT_TRUE(done);
    EXPECT_NEAR(kid->transform().eulerAngles().y, 10.0f, 0.1f);
}

TEST_F(ActorTest, GreyOutTouchesActorShaderMaterialsOnce) {
    h.Frame();  // collects the meshes
    auto* body = kid->transform()
                     .Find("body/kid_body")
                     ->gameObject()
                     ->GetComponent<engine::SkinnedMeshRenderer>();
    engine::Material* material = body->material();
    // A second material with another shader on the same mesh shows that greying out picks its
    // materials one by one.
    body->sharedMaterials.push_back(std::make_shared<engine::Material>("Standard"));
    engine::Material* other = body->materials().back();

    material->SetFloat("_Saturation", 0.7f);  // a change the grey-out must not undo twice
    // The actor isn't disabled yet, so this call must leave the 0.7 alone. The 0.5 further down
    // tests the same for a repeated true.
    kid->SetDisabled(false);
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.7f);
    kid->SetDisabled(true);
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 0.9f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Contrast"), 0.8f);
    material->SetFloat("_Saturation", 0.5f);
    kid->SetDisabled(true);
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.5f);
    kid->SetDisabled(false);
    // Enabling writes 1.0 and doesn't bring back the 0.7 from before the grey-out.
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Contrast"), 1.0f);
    // Setting a value on the foreign material would have created the property there.
    EXPECT_FALSE(other->HasProperty("_Saturation"));
}

TEST_F(ActorTest, HighlightFlashesAndEnds) {
    h.Frame();
    engine::Material* material = kid->transform()
                                     .Find("body/kid_body")
                                     ->gameObject()
                                     ->GetComponent<engine::SkinnedMeshRenderer>()
                                     ->material();
    engine::Task<> flash = kid->AnimateHighlight();
    // The flash peaks at about 0.3 s, with saturation 1.8 and brightness 1.3, and is back at
    // exactly 1.0 by 0.65 s.
    h.RunFor(0.3);
    EXPECT_NEAR(material->GetFloat("_Saturation"), 1.8f, 0.05f);
    EXPECT_NEAR(material->GetFloat("_Brightness"), 1.3f, 0.05f);
    EXPECT_FALSE(flash.IsDone());
    h.RunFor(0.35);
    EXPECT_TRUE(flash.IsDone());
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 1.0f);
}

TEST_F(ActorTest, FaceAndMouthAtRest) {
    kid->InitFaceAndMouthType(FaceType::Face::SHY, FaceType::Mouth::LAUGH);
    EXPECT_EQ(kid->editingData.faceType, FaceType::Face::SHY);
    kid->faceHandler->SwitchFace(FaceType::Face::ANGRY);
    // ANGRY was a passing change, so the reset returns to the resting pair kept in editingData.
    kid->ResetFaceAndMouth();
    EXPECT_EQ(kid->faceHandler->GetCurrentFace(), FaceType::Face::SHY);
    EXPECT_EQ(kid->faceHandler->GetCurrentMouth(), FaceType::Mouth::LAUGH);

    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    box->InitFaceAndMouthType(FaceType::Face::SHY, FaceType::Mouth::LAUGH);
    // A prop has no face, so the call is ignored and the defaults remain.
    EXPECT_EQ(box->editingData.faceType, FaceType::Face::IDLE);
    EXPECT_EQ(box->editingData.mouthType, FaceType::Mouth::IDLE);
}

// The component is created at the first request and the same one is returned afterwards; a second
// one would mean two walkers on one actor.
TEST_F(ActorTest, WalkingComponentIsAddedOnce) {
    ASSERT_EQ(kid->GetComponent<KActorNavComponent>(), nullptr);
    KActorNavComponent* nav = kid->GetKActorNavComponent();
    EXPECT_EQ(kid->GetKActorNavComponent(), nav);
    EXPECT_EQ(kid->gameObject()->GetComponents<KActorNavComponent>().size(), 1u);
    kid->SetNavAgentEnabled(true);
    EXPECT_TRUE(nav->IsNavAgentEnabled());
}

TEST_F(ActorTest, ExportEventsDataCopiesWithOrWithoutNewIds) {
    kid->eventsData.push_back(KEvent(KEventType::onEnterScene, std::string("e1"), {}, 0));
    auto same = kid->ExportEventsData(false);
    auto fresh = kid->ExportEventsData(true);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0], kid->eventsData[0]);
    // Asking for new ids changes the copies, so an export can exist beside the original events
    // without sharing their ids.
    EXPECT_NE(fresh[0].id, "e1");
    kid->ClearEventsData();
    EXPECT_TRUE(kid->eventsData.empty());
}

// ---- the editing snapshot ----

TEST_F(ActorTest, SnapshotIsRestoredExactly) {
    kid->transform().SetLocalPosition({1.25f, 0.0f, -3.5f});
    kid->transform().SetLocalRotation(engine::EulerToQuat({0, 123.0f, 0}));
    kid->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    kid->kActorRaycasterHandler->originScale = {1.5f, 1.5f, 1.5f};
    kid->RecordEditingData();
    // A copy, so that the comparison still holds if the reset were to alter editingData itself.
    const EditingData recorded = kid->editingData;

    kid->transform().SetLocalPosition({9, 9, 9});
    kid->transform().SetLocalRotation(engine::EulerToQuat({10, 20, 30}));
    kid->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    kid->kActorRaycasterHandler->originScale = {0.2f, 0.2f, 0.2f};
    kid->ResetKActorEditingData();

    // Compared exactly, not within kEps: the stored local values have to come back untouched by
    // rounding from a conversion.
    EXPECT_EQ(kid->transform().localPosition(), recorded.position);
    EXPECT_EQ(kid->transform().localRotation(), recorded.rotation);
    EXPECT_EQ(kid->transform().localScale(), recorded.scale);
    EXPECT_EQ(kid->kActorRaycasterHandler->originScale, recorded.originScale);
}

TEST_F(ActorTest, ResetPutsACarriedActorBackIntoItsCarrier) {
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    kid->SetParent(box, "SitPoint");
    ASSERT_EQ(kid->GetParentInfo().kActor.get(), box);
    ASSERT_EQ(box->kActorPointController->childActorInfo.kActor.get(), kid);
    kid->RecordEditingData();

    // Set down during the run.
    kid->kActorRaycasterHandler->DisconnectAndPlace(kid, glm::vec3(-3, 0, 0));
    EXPECT_FALSE(kid->GetParentInfo().kActor);
    EXPECT_EQ(kid->transform().parent(), &pool->transform());

    kid->ResetKActorEditingData();
    EXPECT_EQ(kid->GetParentInfo().kActor.get(), box);
    EXPECT_EQ(box->kActorPointController->childActorInfo.kActor.get(), kid);
    EXPECT_EQ(kid->transform().parent(), box->transform().Find("SitPoint"));
}

TEST_F(ActorTest, ResetLeavesTheSameCarrierAndSetsDownANewOne) {
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    kid->SetParent(box, "SitPoint");
    kid->RecordEditingData();
    // The recorded carrier is still the current one, so there is nothing to undo.
    kid->ResetKActorParentRelation();
    EXPECT_EQ(kid->GetParentInfo().kActor.get(), box);

    KActor* bird = Place(BIRD_TEMPLATE, "bird", {-2, 0, 0});
    bird->RecordEditingData();  // stands on the stage
    // The kid now sits on the box and holds the bird at the same time. Taking something at
    // GrabPoint raises the arm layer, which the reset has to lower again when it frees the bird.
    bird->SetParent(kid, "GrabPoint");
    EXPECT_EQ(kid->animator->GetMainAnimator()->GetLayerWeight(1), 1.0f);  // hand raised
    bird->ResetKActorEditingData();
    EXPECT_FALSE(bird->GetParentInfo().kActor);
    EXPECT_FALSE(kid->kActorPointController->childActorInfo.kActor);
    EXPECT_EQ(kid->animator->GetMainAnimator()->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(bird->transform().localPosition(), glm::vec3(-2, 0, 0));
}

TEST_F(ActorTest, ResetMovesAnActorCarriedByAnotherBackToItsRecordedCarrier) {
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {-2, 0, 0});
    bird->SetParent(box, "SitPoint");
    bird->RecordEditingData();

    // Picked up by the kid during the run.
    bird->SetParent(kid, "GrabPoint");
    ASSERT_EQ(bird->GetParentInfo().kActor.get(), kid);
    EXPECT_EQ(kid->animator->GetMainAnimator()->GetLayerWeight(1), 1.0f);

    // The bird has to leave the kid before it returns to the box. If a step were skipped, the kid
    // would keep a child it no longer carries, or its arm would stay up.
    bird->ResetKActorEditingData();
    EXPECT_EQ(bird->GetParentInfo().kActor.get(), box);
    EXPECT_EQ(box->kActorPointController->childActorInfo.kActor.get(), bird);
    EXPECT_FALSE(kid->kActorPointController->childActorInfo.kActor);
    EXPECT_EQ(kid->animator->GetMainAnimator()->GetLayerWeight(1), 0.0f);  // arm lowered
    EXPECT_EQ(bird->transform().parent(), box->transform().Find("SitPoint"));
    // These are local values relative to SitPoint, so they are right only if the parent is
    // restored too.
    EXPECT_EQ(bird->transform().localPosition(), bird->editingData.position);
    EXPECT_EQ(bird->transform().localRotation(), bird->editingData.rotation);
}

// The point must be found before any link is made, or the kid would be half attached: a carrier in
// its parent info but no place in the box's tree.
TEST_F(ActorTest, SetParentByAnUnknownPointNameDoesNothing) {
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    kid->SetParent(box, "NoSuchPoint");
    EXPECT_FALSE(kid->GetParentInfo().kActor);
    EXPECT_EQ(kid->transform().parent(), &pool->transform());
}

}  // namespace
