// A stage pick, the interaction panel and the spotlight in a real window on an
// X display (Xvfb), walked with SDL's own mouse events: an actor of the opened
// project tapped (its panel comes up over it), a go-to pick opened as the
// block's input does, its hint bar and choosing guide shown, the ground
// clicked (the flag, then the position in the block), and the scale picker
// opened over its spotlight and cancelled. The pictures of the open pick and
// of the spotlight are kept beside the test ("picking_hint.png",
// "picking_spotlight.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "blocks/toolbox/block_config_interactive.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/k_scene.h"
#include "tests/app/window_steps.h"
#include "tests/app/x_display.h"
#include "tests/blocks/toolbox/block_config_fake_input.h"
#include "tests/fixtures/temp_dir.h"

namespace {

const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
constexpr int kWidth = 1024, kHeight = 768;

class PickingWindowTest : public ::testing::Test {
  protected:
    static engine::GameObject* Shown(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    static glm::vec2 ScreenOf(glm::vec3 world) {
        engine::Camera* camera = Zorvat::CameraManager::CameraManager::GetInstance()->sceneCamera();
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    GameController* controller() {
        return dynamic_cast<GameController*>(IGameController::Current());
    }
    void Keep(const std::string& what) {
        const std::string file = what + ".png";
        app_test::SavePng(app_test::Photograph(), file);
        std::cout << "The picture: " << std::filesystem::absolute(file) << "\n";
    }
    // How bright the display is around a screen point (0 to 765).
    static int Brightness(const app_test::Screenshot& shot, glm::vec2 at) {
        const glm::u8vec3 c = shot.At(at);
        return c.r + c.g + c.b;
    }

    fixtures::TempDir data;
    app_test::TestDisplay display;  // outlives the window on it
    engine::test::Harness h;
    std::unique_ptr<app::Window> window;
};

TEST_F(PickingWindowTest, APickAndTheSpotlightAreShownAndWalkedWithTheMouse) {
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(kWidth, kHeight);
    window = app_test::OpenWindow(kWidth, kHeight);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    app_test::WindowWalk walk(h, *window, kHeight);
    ASSERT_TRUE(app_test::OpenProjectFromLobby(walk, kPark));

    // Two actors on the stage; a tap on one selects it and brings its panel up over it.
    KActor* walker = controller()->AddKActor("KBody", "Walker", "", {-1.5f, 0.0f, 0.0f},
                                             glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    KActor* friendly = controller()->AddKActor("KBody", "Friend", "", {1.0f, 0.0f, 1.5f},
                                               glm::vec3(1.0f), glm::quat(1.0f, 0, 0, 0));
    ASSERT_TRUE(walker && friendly);
    walk.Steps(5);
    walk.Click(ScreenOf(walker->GetCenterPoint()));
    ASSERT_EQ(controller()->GetCurrentKActor(), walker);
    engine::GameObject* panel = KComponents::GetInstance()->GetInteractionPanel();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_LT(glm::distance(engine::test::Harness::ScreenPointOf(*panel),
                            ScreenOf(walker->GetCenterPoint())),
              2.0f);
    Keep("picking_interaction");

    // The go-to pick: the hint bar slides in, then the guide points at the friend.
    auto input = std::make_shared<blocks_test::FakeInteractiveInput>();
    block_config::StagePickInput(PickingType::GOTO, 6002, "").onRequireInput(input);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(walk.StepUntil([&] { return Shown("ChoosingGuide") != nullptr; }, 400));
    EXPECT_NE(Shown("TopWrapper"), nullptr);
    walk.Steps(2);
    KActor* nearest = nullptr;
    for (const auto& entry : controller()->GetAllKActors())
        if (entry.actor.get() != walker &&
            (!nearest ||
             glm::distance(entry.actor->transform().position(), walker->transform().position()) <
                 glm::distance(nearest->transform().position(), walker->transform().position())))
            nearest = entry.actor.get();
    ASSERT_NE(nearest, nullptr);
    EXPECT_LT(glm::distance(engine::test::Harness::ScreenPointOf(*Shown("ChoosingGuide")),
                            ScreenOf(nearest->GetCenterPoint())),
              2.0f);
    Keep("picking_hint");

    // A click on the ground: the flag, then the position in the block.
    walk.Click(ScreenOf({-0.5f, 0.0f, -1.5f}));
    EXPECT_EQ(Shown("TopWrapper"), nullptr);
    ASSERT_TRUE(walk.StepUntil([&] { return !input->sets.empty(); }, 400));
    ASSERT_TRUE(input->sets[0].value);
    EXPECT_EQ(input->sets[0].value->front(), '(');
    walk.Steps(20);
    EXPECT_TRUE(panel->activeSelf());  // back over the actor

    // The scale picker over its spotlight: the actor lit, the rest dimmed.
    const glm::vec2 lit = ScreenOf(walker->GetCenterPoint()), far{60.0f, kHeight - 200.0f};
    const app_test::Screenshot before = app_test::Photograph();
    auto scale = std::make_shared<blocks_test::FakeInteractiveInput>();
    block_config::ScaleInput().onRequireInput(scale);
    walk.Steps(90);
    ASSERT_NE(Shown("SpotlightMask"), nullptr);
    const app_test::Screenshot after = app_test::Photograph();
    if (!before.pixels.empty() && !after.pixels.empty()) {
        EXPECT_LT(Brightness(after, far) * 10, Brightness(before, far) * 6);
        EXPECT_GT(Brightness(after, lit) * 10, Brightness(before, lit) * 8);
    }
    Keep("picking_spotlight");
    walk.Click(*Shown("CancelButton"));
    walk.Steps(3);
    EXPECT_EQ(engine::GameObject::Find("FocusScalePanel"), nullptr);
    ASSERT_EQ(scale->sets.size(), 1u);
    EXPECT_FALSE(scale->sets[0].value);
}

}  // namespace
