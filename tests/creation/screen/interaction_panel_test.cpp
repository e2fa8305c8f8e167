// The interaction panel on the built screen, through the pointer: it floats
// over the selected actor, its slider scales the actor (a press alone does
// not), its handle turns it a degree per pixel sideways, its button copies
// it, and it leaves the screen when its actor goes.
#include "creation/screen/interaction/interaction_panel.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/scene/camera_manager.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

class InteractionPanelTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        actor = controller->AddKActor("KBody", "Actor", "", {-1.0f, 0.0f, 0.0f}, glm::vec3(1.0f),
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        controller->SetCurrentKActor(actor);
        controller->ShowInteractionPanel();
        h.Frames(2);
    }
    // A part of the panel, found shown or hidden.
    static engine::GameObject& Named(const char* path) {
        engine::GameObject* root = KComponents::GetInstance()->GetInteractionPanel();
        if (std::string(path) == "InteractionPanel") return *root;
        return *root->transform().Find(path)->gameObject();
    }
    float Turn() const {
        return glm::degrees(glm::eulerAngles(actor->transform().localRotation()).y);
    }
    float Placed() const { return actor->GetRaycasterHandler()->originScale.x; }

    KActor* actor = nullptr;
};

TEST_F(InteractionPanelTest, FloatsOverTheActorAndLeavesWhenItGoes) {
    const glm::vec2 panel = engine::test::Harness::ScreenPointOf(Named("InteractionPanel"));
    EXPECT_LT(glm::distance(panel, StageScreenOf(actor->GetCenterPoint())), 1.0f);
    engine::Destroy(actor->gameObject());
    h.Frames(2);
    EXPECT_GT(engine::test::Harness::ScreenPointOf(Named("InteractionPanel")).x,
              static_cast<float>(engine::Screen::width()));
}

TEST_F(InteractionPanelTest, TheHandleTurnsTheActorOneDegreePerPixelSideways) {
    h.PressAt(Named("RotateHandler"));
    EXPECT_TRUE(Named("RotateBar").activeInHierarchy());
    h.MoveBy({0.0f, 40.0f}, 4);  // up and down does nothing
    EXPECT_NEAR(Turn(), 0.0f, 1e-3f);
    h.MoveBy({-30.0f, 0.0f}, 3);
    EXPECT_NEAR(Turn(), 30.0f, 1e-2f);  // dragging left raises the angle
    h.Frame();
    EXPECT_FALSE(Named("Panel").activeSelf());  // the panel steps aside while turning
    h.Release();
    h.Frame();
    EXPECT_FALSE(Named("RotateBar").activeSelf());
    EXPECT_TRUE(Named("Panel").activeSelf());
}

TEST_F(InteractionPanelTest, TheSliderScalesOnlyWhenTheFingerMoves) {
    engine::GameObject& slider = Named("Panel/ScaleHandler");
    const glm::vec2 centre = engine::test::Harness::ScreenPointOf(slider);
    h.PressAt(centre + glm::vec2(60.0f, 0.0f));
    EXPECT_FLOAT_EQ(Placed(), 1.0f);  // a press alone changes nothing
    h.Frame();
    EXPECT_FALSE(Named("Panel/CopyButton").activeSelf());  // hidden while scaling
    h.MoveBy({2000.0f, 0.0f}, 4);                          // past the end
    EXPECT_FLOAT_EQ(Placed(), 1.5f);
    EXPECT_NEAR(actor->transform().localScale().x, 1.5f, 1e-4f);
    h.Release();
    h.Frame();
    EXPECT_TRUE(Named("Panel/CopyButton").activeSelf());
}

TEST_F(InteractionPanelTest, TheCopyButtonCopiesTheActor) {
    const size_t before = controller->GetAllKActors().size();
    h.Tap(Named("Panel/CopyButton"));
    h.Frames(2);
    EXPECT_EQ(controller->GetAllKActors().size(), before + 1);
}

}  // namespace
}  // namespace creation_test
