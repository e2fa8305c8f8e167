/*
 * Tests how an actor's animator drives its body triggers, its emoji with face and mouth, its
 * effect objects and its raised-arm layer. The fixture places one actor from the KBODY template
 * and keeps its animator at hand; tests that need a prop, a bird or a bare object add their own.
 * Triggers and effect switches can be read right after the call, while state changes made through
 * a trigger, timed callbacks and the turn toward the camera need frames to pass.
 */
#include "stage/actor/k_actor_animator.h"

#include <gtest/gtest.h>

#include "framework/core/timer_helper.h"
#include "stage/actor/k_actor_face_handler.h"
#include "tests/stage/stage_fixture.h"

namespace {

class ActorAnimatorTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        kid = Place(KBODY_TEMPLATE, "kid", {0, 0, 0});
        body = kid->animator.get();
    }
    // The name must belong to an effect child of the template, since the result of Find is used
    // without a check.
    engine::GameObject* Effect(const char* name) {
        return kid->transform().Find(std::string("others/emotion@") + name)->gameObject();
    }

    KActor* kid = nullptr;
    KActorAnimator* body = nullptr;
};

// The three calls happen within one frame, before the engine can consume a trigger. Without the
// reset, idle, walk and idle_sit would all be set together and the next state would depend on
// which one is handled first.
TEST_F(ActorAnimatorTest, EveryTriggerFirstResetsThePreviousOne) {
    engine::Animator* a = body->GetMainAnimator();
    body->Idle(false);
    EXPECT_TRUE(a->IsTriggerSet("idle"));
    body->PlayAnimation("walk");
    EXPECT_FALSE(a->IsTriggerSet("idle"));
    EXPECT_TRUE(a->IsTriggerSet("walk"));
    body->PlayEmoji(EmojiType::IDLE_SIT);
    EXPECT_FALSE(a->IsTriggerSet("walk"));
    EXPECT_TRUE(a->IsTriggerSet("idle_sit"));
    EXPECT_EQ(body->GetCurrentTrigger(), "idle_sit");
    h.Frame();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "idle_sit");
}

TEST_F(ActorAnimatorTest, RandomIdlePlaysTheStateAtOnce) {
    body->PlayAnimation("walk");
    h.Frame();
    // With true the state is entered directly, so it can be read without a frame in between. The
    // current trigger still has to become "idle", or the next call would reset the wrong one.
    body->Idle(true);
    EXPECT_FALSE(body->GetMainAnimator()->IsTriggerSet("walk"));
    EXPECT_EQ(body->GetMainAnimator()->GetCurrentAnimatorStateInfo(0).name, "idle");
    EXPECT_EQ(body->GetCurrentTrigger(), "idle");
}

// A prop plays the body animation and records the emoji but has no face to switch, and this must
// not produce a warning. On the bird one emoji sets face and mouth to the values of the same name.
TEST_F(ActorAnimatorTest, EmojiSwitchesFaceAndMouthExceptOnProps) {
    KActor* box = Place(BOX_TEMPLATE, "box", {2, 0, 0});
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {-2, 0, 0});
    box->animator->PlayEmoji(EmojiType::HAPPY);
    EXPECT_TRUE(box->animator->GetMainAnimator()->IsTriggerSet("happy"));
    EXPECT_EQ(box->animator->GetCurrentEmojiType(), EmojiType::HAPPY);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Warning, "PlayEmoji"));

    bird->animator->PlayEmoji(EmojiType::HAPPY);
    EXPECT_EQ(bird->faceHandler->GetCurrentFace(), FaceType::Face::HAPPY);
    EXPECT_EQ(bird->faceHandler->GetCurrentMouth(), FaceType::Mouth::HAPPY);
}

// The bare object has no body to animate. Both calls must come back normally with a warning, and
// the failed emoji must not be recorded, so the type stays IDLE.
TEST_F(ActorAnimatorTest, FailuresBecomeWarnings) {
    engine::GameObject* bare = engine::GameObject::Create("bare");
    auto* animator = bare->AddComponent<KActorAnimator>();
    animator->SetKActorType(KActorType::PROP);
    animator->PlayAnimation("walk");
    animator->PlayEmoji(EmojiType::CRY);
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Warning, "PlayAnimation walk: the actor bare has no body"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "PlayEmoji CRY"));
    EXPECT_EQ(animator->GetCurrentEmojiType(), EmojiType::IDLE);
}

TEST_F(ActorAnimatorTest, IdleEmojiCallsBackUnlessCancelled) {
    int calls = 0;
    body->PlayEmoji(EmojiType::CRY);
    // The emoji changes at once and only the callback waits: nothing at 0.45 s, one call by 0.55
    // s. In the second round the token is cancelled at 0.2 s, and running on to 1.2 s adds no
    // call.
    body->PlayIdleEmoji(0.5f, MakeCancelToken(), [&] { ++calls; });
    EXPECT_EQ(body->GetCurrentEmojiType(), EmojiType::IDLE);
    h.RunFor(0.45);
    EXPECT_EQ(calls, 0);
    h.RunFor(0.1);
    EXPECT_EQ(calls, 1);

    auto token = MakeCancelToken();
    body->PlayIdleEmoji(0.5f, token, [&] { ++calls; });
    h.RunFor(0.2);
    token->Cancel();
    h.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActorAnimatorTest, EffectObjectsSwitchOneAtATime) {
    EXPECT_FALSE(Effect("love")->activeSelf());  // all off when created
    body->SetEmojiEffectActive(EmojiType::LOVE, true);
    EXPECT_TRUE(Effect("love")->activeSelf());
    body->SetEmojiEffectActive(EmojiType::LOVE, true);  // off and on again, still current
    EXPECT_TRUE(Effect("love")->activeSelf());
    // Despite its name, currentEffectAnimator refers to the effect's GameObject, not to its
    // Animator.
    EXPECT_EQ(body->currentEffectAnimator.get(), Effect("love"));

    body->SetEmojiEffectActive(EmojiType::ANGRY, true);
    EXPECT_FALSE(Effect("love")->activeSelf());
    EXPECT_TRUE(Effect("angry")->activeSelf());

    body->SetEmojiEffectActive(EmojiType::ANGRY, false);
    EXPECT_FALSE(Effect("angry")->activeSelf());
    EXPECT_FALSE(body->currentEffectAnimator);

    // An emoji without an effect is a valid request that leaves nothing current.
    body->SetEmojiEffectActive(EmojiType::SAD, true);  // no effect for SAD
    EXPECT_FALSE(body->currentEffectAnimator);
}

TEST_F(ActorAnimatorTest, CurrentEffectFacesTheCameraHorizontally) {
    body->SetEmojiEffectActive(EmojiType::LOVE, true);
    h.Frame();
    engine::Transform& effect = Effect("love")->transform();
    // (0, 2, -10) is where the camera is expected. Clearing y before normalizing leaves the
    // horizontal direction; a forward vector aimed at the raised camera would tilt and fail the
    // second check.
    glm::vec3 toCamera = glm::vec3(0, 2, -10) - effect.position();
    toCamera.y = 0;
    EXPECT_NEAR(glm::dot(effect.forward(), glm::normalize(toCamera)), 1.0f, 1e-4f);
    EXPECT_NEAR(effect.forward().y, 0.0f, 1e-5f);
}

TEST_F(ActorAnimatorTest, FirstEffectOfATypeWins) {
    engine::GameObject* root = engine::GameObject::Create("actor");
    // The root is inactive while the component is added, so the setup that hides the effects runs
    // at SetActive(true), when the list is already filled.
    root->SetActive(false);
    auto* animator = root->AddComponent<KActorAnimator>();
    engine::GameObject* first = engine::GameObject::Create("first");
    engine::GameObject* second = engine::GameObject::Create("second");
    animator->emojiEffects = {{EmojiType::CRY, first->AddComponent<engine::Animator>()},
                              {EmojiType::CRY, second->AddComponent<engine::Animator>()}};
    root->SetActive(true);
    EXPECT_FALSE(first->activeSelf());
    // The duplicate is ignored altogether: it is not even switched off, and asking for CRY later
    // picks the first.
    EXPECT_TRUE(second->activeSelf());
    animator->SetEmojiEffectActive(EmojiType::CRY, true);
    EXPECT_EQ(animator->currentEffectAnimator.get(), first);
}

// The arm is raised through the weight of layer 1, 1 for up and 0 for down. The name is checked
// first so that the weights are read from the right layer.
TEST_F(ActorAnimatorTest, RiseHandNeedsALayerNamedRise) {
    engine::Animator* a = body->GetMainAnimator();
    ASSERT_EQ(a->GetLayerName(1), "Rise");
    body->RiseHand(true);
    EXPECT_EQ(a->GetLayerWeight(1), 1.0f);
    body->RiseHand(false);
    EXPECT_EQ(a->GetLayerWeight(1), 0.0f);

    KActor* bird = Place(BIRD_TEMPLATE, "bird", {-2, 0, 0});
    bird->animator->RiseHand(true);  // one layer only: nothing happens
    EXPECT_EQ(bird->animator->GetMainAnimator()->layerCount(), 1);
}

// Hiding and showing the object must not send the animator back to its default state.
TEST_F(ActorAnimatorTest, BodyKeepsItsStateWhileHidden) {
    body->PlayAnimation("walk");
    h.Frame();
    kid->gameObject()->SetActive(false);
    kid->gameObject()->SetActive(true);
    EXPECT_EQ(body->GetMainAnimator()->GetCurrentAnimatorStateInfo(0).name, "walk");
}

}  // namespace
