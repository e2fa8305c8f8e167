// One actor of each kind on a stage, driven the way the block behaviours drive
// them: an emotion with its face and mouth, a walk, a talk and a look-at turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/stage/stage_fixture.h"

namespace {

using S = KActorState;

class StageStoryTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        kid = Place(KBODY_TEMPLATE, "kid", {0, 0, 0});
        bird = Place(BIRD_TEMPLATE, "bird", {3, 0, 2});
        box = Place(BOX_TEMPLATE, "box", {-3, 0, 0});
        h.Frame();
    }
    KActorStateInfoPtr Hold(KActor* actor, S state) {
        auto info = KActorStateExtends::AddState(actor, state);
        std::string what = actor->GetId() + " " + std::string(EnumName(state));
        info->onBreak = [this, what] { broken.push_back(what); };
        return info;
    }
    static glm::vec2 FaceCell(KActor* actor) {
        return actor->faceHandler->faceSkinnedMeshRenderer->material()->GetTextureOffset() * 8.0f;
    }
    static glm::vec2 MouthCell(KActor* actor) {
        return actor->faceHandler->mouthSkinnedMeshRenderer->material()->GetTextureOffset() * 8.0f;
    }
    static std::string BodyState(KActor* actor) {
        return actor->animator->GetMainAnimator()->GetCurrentAnimatorStateInfo(0).name;
    }

    std::vector<std::string> broken;
    KActor* kid = nullptr;
    KActor* bird = nullptr;
    KActor* box = nullptr;
};

TEST_F(StageStoryTest, EmotionWalkTalkAndTurn) {
    // An emotion on all three: face and mouth step on their own, the body plays its clip.
    for (KActor* actor : {kid, bird, box}) {
        Hold(actor, S::EMOJI);
        actor->animator->PlayEmoji(EmojiType::LOVE);
        actor->animator->SetEmojiEffectActive(EmojiType::LOVE, true);
    }
    // LOVE's face alternates cells 6 and 7 of row 0 every 12 frames; its mouth is cell 6.
    for (int frame = 0; frame < 48; ++frame) {
        glm::vec2 face = (frame / 12) % 2 == 0 ? glm::vec2(6, 0) : glm::vec2(7, 0);
        for (KActor* actor : {kid, bird}) {
            ASSERT_EQ(FaceCell(actor), face) << actor->GetId() << " frame " << frame;
            ASSERT_EQ(MouthCell(actor), glm::vec2(6, 0)) << actor->GetId();
        }
        h.Frame();
        if (frame == 0) {
            EXPECT_EQ(BodyState(kid), "love");
            EXPECT_EQ(BodyState(bird), "love");
            EXPECT_EQ(BodyState(box), "idle");  // props have no emotion clips
        }
    }
    EXPECT_TRUE(kid->transform().Find("others/emotion@love")->gameObject()->activeSelf());
    EXPECT_EQ(kid->animator->GetMainAnimator()->GetClipLength("love"), 2.0f);
    EXPECT_EQ(box->animator->GetMainAnimator()->GetClipLength("love"), 0.0f);

    // The emotion clip plays 2 s and returns to idle by itself.
    h.RunFor(2.0 - 48.0 / 60.0 + 0.05);
    EXPECT_EQ(BodyState(kid), "idle");

    // A walk breaks the emotion (both move the body); a talk beside the walk breaks nothing.
    Hold(bird, S::GO_TO);
    bird->animator->PlayAnimation("walk");
    EXPECT_EQ(broken, (std::vector<std::string>{"bird EMOJI"}));
    bird->faceHandler->StopFaceAnimationTask();
    h.Frame();  // the talk block starts at a later tick
    Hold(bird, S::TALK);
    bird->animator->PlayEmoji(EmojiType::TALK);
    EXPECT_EQ(broken.size(), 1u);
    h.Frame();
    EXPECT_EQ(BodyState(bird), "walk");  // talking does not stop the walk clip
    glm::vec2 open = MouthCell(bird);
    h.Frames(4);
    EXPECT_NE(MouthCell(bird), open);  // the talking mouth moves every 4 frames
    h.Frames(4);
    EXPECT_EQ(MouthCell(bird), open);

    // A look-at turn of the kid toward the bird over the block's turn time.
    auto lookAt = Hold(kid, S::LOOK_AT);
    kid->animator->PlayAnimation("walk");
    bool turned = false;
    glm::vec3 target = bird->transform().position();
    float before = kid->LookAtAngle(target);
    kid->LookAtPosition(target, KActor::ROTATE_DURATION, [&] {
        kid->animator->Idle(false);
        KActorStateExtends::RemoveState(kid, lookAt);
        turned = true;
    });
    EXPECT_EQ(broken.size(), 2u);  // the kid's emotion
    h.RunFor(KActor::ROTATE_DURATION / 2);
    float halfway = kid->LookAtAngle(target);
    EXPECT_LT(halfway, before);
    EXPECT_GT(halfway, 1.0f);
    EXPECT_EQ(BodyState(kid), "walk");
    EXPECT_FALSE(turned);
    h.RunFor(KActor::ROTATE_DURATION / 2 + 0.05);
    EXPECT_TRUE(turned);
    EXPECT_NEAR(kid->LookAtAngle(target), 0.0f, 0.1f);
    EXPECT_FALSE(kid->lookAtTweener.IsActive());
    EXPECT_FALSE(KActorStateExtends::HasState(kid, S::EMOJI, false));
    h.Frame();
    EXPECT_EQ(BodyState(kid), "idle");

    // The bird still walks and talks; the box still shows its emotion.
    EXPECT_TRUE(KActorStateExtends::HasState(bird, S::GO_TO, false));
    EXPECT_TRUE(KActorStateExtends::HasState(bird, S::TALK, false));
    EXPECT_TRUE(KActorStateExtends::HasState(box, S::EMOJI, true));

    // A reset of the scene clears every state and returns to the resting face.
    for (KActor* actor : {kid, bird, box}) {
        KActorStateExtends::RemoveAllState(actor);
        actor->DisableEffect();
        actor->ResetFaceAndMouth();
        actor->ResetAnimation(false);
        EXPECT_TRUE(KActorStateExtends::isEmptyState(actor));
    }
    EXPECT_FALSE(kid->transform().Find("others/emotion@love")->gameObject()->activeSelf());
    EXPECT_EQ(kid->faceHandler->GetCurrentFace(), FaceType::Face::IDLE);
    EXPECT_EQ(FaceCell(kid), glm::vec2(0, 0));
    h.Frame();
    EXPECT_EQ(BodyState(bird), "idle");
}

TEST_F(StageStoryTest, GreyOutAndHighlightOfEveryKind) {
    for (KActor* actor : {kid, bird, box}) {
        actor->SetDisabled(true);
        for (auto& renderer : actor->skinnedMeshRenderers) {
            ASSERT_TRUE(renderer);
            EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Saturation"), 0.4f) << actor->GetId();
        }
        actor->SetDisabled(false);
    }
    EXPECT_EQ(kid->skinnedMeshRenderers.size(), 3u);  // body, face, mouth
    EXPECT_EQ(box->skinnedMeshRenderers.size(), 1u);

    auto flash = box->AnimateHighlight();
    engine::Material* material = box->skinnedMeshRenderers[0]->material();
    std::vector<float> saturation;
    for (int frame = 0; frame < 40; ++frame) {
        h.Frame();
        saturation.push_back(material->GetFloat("_Saturation"));
    }
    // Up to 1.8 over the first 0.3 s (18 frames), back to 1 over the next 0.3 s.
    EXPECT_NEAR(*std::max_element(saturation.begin(), saturation.end()), 1.8f, 1e-3f);
    EXPECT_LT(saturation[5], saturation[10]);
    EXPECT_GT(saturation[25], saturation[30]);
    EXPECT_TRUE(flash.IsDone());
    EXPECT_FLOAT_EQ(saturation.back(), 1.0f);
}

}  // namespace
