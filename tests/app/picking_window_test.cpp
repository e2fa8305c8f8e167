// A stage pick, the interaction panel and the spotlight in a real window on an
// X display (Xvfb), walked with SDL's own mouse events: an actor of the opened
// project tapped (its panel comes up over it), a go-to pick opened as the
// block's input does, its hint bar and choosing guide shown, the ground
// clicked (the flag, then the position in the block), and the scale picker
// opened over its spotlight and cancelled. The pictures of the open pick and
// of the spotlight are kept beside the test ("picking_hint.png",
// "picking_spotlight.png").
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/app.h"
#include "app/window.h"
#include "blocks/toolbox/block_config_interactive.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/k_scene.h"
#include "tests/app/x_display.h"
#include "tests/blocks/toolbox/block_config_fake_input.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using Zorvat::Common::QupManager;
const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
constexpr int kWidth = 1024, kHeight = 768;

class PickingWindowTest : public ::testing::Test {
  protected:
    void Step() {
        window->Poll(h.engine().input());
        h.AdvanceWallClock(1.0 / 60.0);
        h.Frame();
        window->Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    template <class Cond>
    bool StepUntil(Cond cond, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !cond(); ++i) Step();
        return cond();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // A click by the mouse on a screen point, as SDL reports it.
    void ClickAt(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            const int x = static_cast<int>(at.x), y = kHeight - 1 - static_cast<int>(at.y);
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
            Step();
        }
        Steps(2);
    }
    void Click(engine::GameObject& widget) {
        ClickAt(engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget)));
    }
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
    UIProjectListPage* page() { return UIPageManager::Instance().GetPage<UIProjectListPage>(); }
    bool ListReady() {
        UIProjectListPage* p = page();
        return p && p->gameObject && p->isLoadingFinished &&
               PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) &&
               p->projectItems.size() == QupManager::Instance().GetPreviewList().size();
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
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));
    ASSERT_TRUE(StepUntil([&] { return ListReady(); }));
    Steps(3);
    for (const auto& tile : page()->projectItems)
        if (tile->id == kPark) Click(*tile->openProjectBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return controller() && controller()->GetCurrentKScene(); }));
    Steps(10);

    // Two actors on the stage; a tap on one selects it and brings its panel up over it.
    KActor* walker = controller()->AddKActor("KBody", "Walker", "", {-1.5f, 0.0f, 0.0f},
                                             glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    KActor* friendly = controller()->AddKActor("KBody", "Friend", "", {1.0f, 0.0f, 1.5f},
                                               glm::vec3(1.0f), glm::quat(1.0f, 0, 0, 0));
    ASSERT_TRUE(walker && friendly);
    Steps(5);
    ClickAt(ScreenOf(walker->GetCenterPoint()));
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
    ASSERT_TRUE(StepUntil([&] { return Shown("ChoosingGuide") != nullptr; }, 400));
    EXPECT_NE(Shown("TopWrapper"), nullptr);
    Steps(2);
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
    ClickAt(ScreenOf({-0.5f, 0.0f, -1.5f}));
    EXPECT_EQ(Shown("TopWrapper"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !input->sets.empty(); }, 400));
    ASSERT_TRUE(input->sets[0].value);
    EXPECT_EQ(input->sets[0].value->front(), '(');
    Steps(20);
    EXPECT_TRUE(panel->activeSelf());  // back over the actor

    // The scale picker over its spotlight: the actor lit, the rest dimmed.
    const glm::vec2 lit = ScreenOf(walker->GetCenterPoint()), far{60.0f, kHeight - 200.0f};
    const app_test::Screenshot before = app_test::Photograph();
    auto scale = std::make_shared<blocks_test::FakeInteractiveInput>();
    block_config::ScaleInput().onRequireInput(scale);
    Steps(90);
    ASSERT_NE(Shown("SpotlightMask"), nullptr);
    const app_test::Screenshot after = app_test::Photograph();
    if (!before.pixels.empty() && !after.pixels.empty()) {
        EXPECT_LT(Brightness(after, far) * 10, Brightness(before, far) * 6);
        EXPECT_GT(Brightness(after, lit) * 10, Brightness(before, lit) * 8);
    }
    Keep("picking_spotlight");
    Click(*Shown("CancelButton"));
    Steps(3);
    EXPECT_EQ(engine::GameObject::Find("FocusScalePanel"), nullptr);
    ASSERT_EQ(scale->sets.size(), 1u);
    EXPECT_FALSE(scale->sets[0].value);
}

}  // namespace
