// The dress-up room in a real window on an X display (Xvfb), walked through
// SDL's own mouse events: a project opened from the lobby, the room entered
// from the library's character shelf, a hair and clothes chosen by tab and
// entry, the model turned by a drag and the look saved, back in the creation
// screen with the character on the shelf. The room's picture is kept beside
// the test ("dress_up_room.png"), and the model, the list and the buttons are
// checked to show where the layout puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "app/app.h"
#include "app/window.h"
#include "creation/controller/game_controller.h"
#include "engine/core/transform.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "projects/qup_manager.h"
#include "screens/dressup/dress_categories.h"
#include "screens/dressup/ui_custom_dress.h"
#include "screens/dressup/ui_dress_root.h"
#include "stage/scene/k_scene.h"
#include "tests/app/app_walk.h"
#include "tests/app/x_display.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;
const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
constexpr int kWidth = 1024, kHeight = 768;

class DressUpWindowTest : public ::testing::Test {
  protected:
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) ADD_FAILURE() << "no " << name << " on the screen";
        return found ? *found : *engine::GameObject::Find("UIRoot");
    }
    GameController* controller() {
        return dynamic_cast<GameController*>(IGameController::Current());
    }
    // The rectangle of the widget on the screen: left, bottom, right, top.
    glm::vec4 Box(engine::GameObject& object) {
        auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
        const engine::Camera* camera = engine::rect_utility::CameraOf(object);
        glm::vec2 low = engine::rect_utility::WorldToScreenPoint(camera, corners[0]);
        glm::vec2 high = engine::rect_utility::WorldToScreenPoint(camera, corners[2]);
        return {low.x, low.y, high.x, high.y};
    }

    fixtures::TempDir data;
    engine::test::Harness h;
    std::unique_ptr<app::Window> window;
};

TEST_F(DressUpWindowTest, TheRoomIsShownAndWalkedWithTheMouse) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(kWidth, kHeight);
    window = app_test::OpenWindow(kWidth, kHeight);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    app_test::WindowWalk walk(h, *window, kHeight);
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(SceneManager::START));
    ASSERT_TRUE(walk.StepUntil([&] { return app_test::ProjectListReady(); }));
    walk.Steps(3);
    for (const auto& tile : app_test::ProjectListPage()->projectItems)
        if (tile->id == kPark) walk.Click(*tile->openProjectBtn->gameObject());
    ASSERT_TRUE(walk.StepUntil([&] { return controller() && controller()->GetCurrentKScene(); }));
    walk.Steps(5);
    const size_t before = QupManager::Instance().GetMaterailLibInfo().actors.size();

    walk.Click(Named("MaterialLibButton"));
    walk.Steps(5);
    walk.Click(Named("AddCharacterButton"));
    ASSERT_TRUE(
        walk.StepUntil([&] { return UIDressRoot::Instance() && UIDressRoot::Instance()->model; }));
    walk.Steps(10);
    walk.Click(Named("HairTab"));
    walk.Click(
        *engine::GameObject::FindObjectOfType<UIHair>()->listMain->items.at(1)->gameObject());
    walk.Click(Named("ClothTab"));
    walk.Click(
        *engine::GameObject::FindObjectOfType<UICloth>()->listMain->items.at(1)->gameObject());
    walk.Steps(5);

    // The model view at the left, the list at the right, the save button below the model.
    const glm::vec4 view = Box(Named("ModelsRawImage")), list = Box(Named("ContentPanel")),
                    save = Box(Named("SaveButton"));
    EXPECT_LT(view.z, list.x);
    EXPECT_GT(list.z, kWidth - 60.0f);
    EXPECT_GT(save.x, view.x);
    EXPECT_LT(save.z, view.z);
    app_test::Screenshot shot = app_test::Photograph();
    ASSERT_FALSE(shot.pixels.empty());
    // The background is the room's lilac, the model differs from it in the view's middle.
    const glm::u8vec3 background = shot.At({view.x + 8, view.y + (view.w - view.y) * 0.6f});
    EXPECT_GT(background.b, 200);
    int modelPixels = 0;
    for (float y = view.y; y < view.w; y += 8)
        if (glm::distance(glm::vec3(shot.At({(view.x + view.z) / 2, y})), glm::vec3(background)) >
            40)
            ++modelPixels;
    EXPECT_GT(modelPixels, 10);
    app_test::SavePng(shot, "dress_up_room.png");
    std::cout << "The dress-up room's picture: " << std::filesystem::absolute("dress_up_room.png")
              << "\n";

    // A drag across the background turns the model.
    engine::Transform& holder = UIDressRoot::Instance()->modelParent->transform();
    const glm::vec2 from{(view.x + view.z) / 2, (view.y + view.w) / 2};
    walk.Mouse(SDL_MOUSEMOTION, from);
    walk.Mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= 5; ++i) walk.Mouse(SDL_MOUSEMOTION, from + glm::vec2(12.0f * i, 0));
    walk.Mouse(SDL_MOUSEBUTTONUP, from + glm::vec2(60, 0));
    EXPECT_NEAR(glm::degrees(glm::angle(holder.localRotation())), 30.0f, 1.0f);
    walk.Steps(3);
    app_test::SavePng(app_test::Photograph(), "dress_up_room_turned.png");

    walk.Click(Named("SaveButton"));
    ASSERT_TRUE(walk.StepUntil([&] {
        return controller() && controller()->GetCurrentKScene() &&
               QupManager::Instance().GetMaterailLibInfo().actors.size() == before + 1;
    }));
    EXPECT_EQ(QupManager::Instance().GetMaterailLibInfo().actors.back()->hair, "HAIR_01");
    // Back on the library, whose shelf shows the new character.
    walk.Steps(10);
    EXPECT_TRUE(
        engine::GameObject::Find(QupManager::Instance().GetMaterailLibInfo().actors.back()->name));
    app_test::SavePng(app_test::Photograph(), "dress_up_back_on_the_shelf.png");
    window.reset();
}

}  // namespace
