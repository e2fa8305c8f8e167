// The showcase models: a body that loops one animation with its face and mouth,
// the envy effect beside it, and a body turning from side to side.
#include "stage/actor/animator_control.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/files/resources.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/k_actor_face_handler.h"
#include "tests/stage/stage_fixture.h"

namespace {

class AnimatorControlTest : public StageFixture {
  protected:
    // A showcase object holding the character body "KBody", with the control
    // woken once its state name is set, as a template object would be.
    template <class Control>
    Control* Showcase(const std::string& stateName) {
        root = engine::GameObject::Create("Showcase");
        engine::GameObject* body =
            engine::Resources::InstantiateTemplate(KBODY_TEMPLATE, &root->transform());
        body->name = "KBody";
        root->SetActive(false);
        auto* control = root->AddComponent<Control>();
        control->mainAnimatorName = stateName;
        root->SetActive(true);
        return control;
    }
    engine::Animator* Body() const {
        return root->transform()
            .Find("KBody/body/kid_body")
            ->gameObject()
            ->GetComponent<engine::Animator>();
    }
    float Yaw() const {
        auto* body = root->transform().Find("KBody/body/kid_body");
        return glm::degrees(glm::eulerAngles(body->localRotation()).y);
    }

    engine::GameObject* root = nullptr;
};

}  // namespace

TEST_F(AnimatorControlTest, LoopsItsStateWithTheFaceAndMouthOfItsName) {
    auto* control = Showcase<AnimatorControl>("happy");
    EXPECT_FLOAT_EQ(control->duration, Body()->GetClipLength("happy"));
    auto* face = root->transform().Find("KBody")->gameObject()->GetComponent<KActorFaceHandler>();
    EXPECT_EQ(face->GetCurrentFace(), FaceType::Face::HAPPY);
    EXPECT_EQ(face->GetCurrentMouth(), FaceType::Mouth::HAPPY);
    EXPECT_TRUE(Body()->GetCurrentAnimatorStateInfo(0).IsName("happy"));

    h.RunFor(control->duration * 0.75);  // part way: not restarted
    const float partWay = Body()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(partWay, 0.5f);
    h.RunFor(control->duration * 0.5);  // past one period: played again from its start
    auto again = Body()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(again.IsName("happy"));
    EXPECT_LT(again.normalizedTime, 0.5f);

    control->SetEnabled(false);  // the repetition stops: the clip ends and gives way
    h.RunFor(control->duration * 2.5);
    EXPECT_FALSE(Body()->GetCurrentAnimatorStateInfo(0).IsName("happy"));
}

TEST_F(AnimatorControlTest, EnvyShowcaseShowsAndPlaysItsEffect) {
    auto* control = Showcase<EmojiAnimatorControl>("envy");
    ASSERT_TRUE(control->effectGameobject);
    EXPECT_EQ(control->effectGameobject->name, "emotion@envy");
    EXPECT_TRUE(control->effectGameobject->activeSelf());
    ASSERT_TRUE(control->effectAnimator);
    EXPECT_TRUE(control->effectAnimator->GetCurrentAnimatorStateInfo(0).IsName("envy"));
    EXPECT_TRUE(Body()->GetCurrentAnimatorStateInfo(0).IsName("envy"));
}

TEST_F(AnimatorControlTest, TurningShowcaseSwingsEveryTwoSeconds) {
    auto* control = Showcase<FaceToAnimatorControl>("idle");
    EXPECT_FLOAT_EQ(control->duration, 2.0f);
    h.RunFor(1.9);
    EXPECT_NEAR(Yaw(), -40.0f, 1.0f);
    h.RunFor(2.0);
    EXPECT_NEAR(Yaw(), 40.0f, 1.0f);
    h.RunFor(2.0);
    EXPECT_NEAR(Yaw(), -40.0f, 1.0f);
}
