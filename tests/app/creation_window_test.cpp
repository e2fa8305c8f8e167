// The creation screen in a real window on an X display (Xvfb), on a tablet's
// shape and on a phone's (2340x1080 scaled down to the display's width),
// walked through SDL's own mouse events: a project opened from the lobby, a
// scene added from the scene list, the story run through both scenes to its
// end, back to editing and back to the lobby; and the material library with
// its shelf, from which a character is dragged onto the stage. The pictures of the editing
// screen and of the run are kept beside the test ("creation_editing_*.png",
// "creation_running_*.png"), and the stage, the editor and the controls are
// checked to be where the layout puts them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/app.h"
#include "app/window.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "creation/screen/library/material_lib.h"
#include "creation/screen/scenes/scene_panel.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"
#include "tests/app/x_display.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using app_test::kDisplayWidth;
using Zorvat::Common::QupManager;
const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";

struct Shape {
    const char* name;
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }
};

class CreationWindowTest : public ::testing::TestWithParam<Shape> {
  protected:
    int Width() const { return GetParam().width; }
    int Height() const { return GetParam().height; }

    // One frame through the window: its events in, the picture out.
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
    // One mouse event at a screen point (origin bottom left), as SDL reports it, and a frame.
    void Mouse(Uint32 type, glm::vec2 at, bool held = false) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = Height() - 1 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        Step();
    }
    static glm::vec2 Centre(engine::GameObject& widget) {
        return engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget));
    }
    // A click by the mouse on the widget's centre.
    void Click(engine::GameObject& widget) {
        const glm::vec2 at = Centre(widget);
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            Mouse(type, at);
        Steps(2);
    }
    // Pressed on the widget, pulled sideways and carried to the point in steps, let go there.
    void Drag(engine::GameObject& widget, glm::vec2 to) {
        const glm::vec2 from = Centre(widget);
        Mouse(SDL_MOUSEMOTION, from);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        const glm::vec2 sideways = from + glm::vec2(-30.0f, 0.0f);
        Mouse(SDL_MOUSEMOTION, sideways, true);
        for (int i = 1; i <= 8; ++i) Mouse(SDL_MOUSEMOTION, glm::mix(sideways, to, i / 8.0f), true);
        Mouse(SDL_MOUSEBUTTONUP, to);
        Steps(2);
    }
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) ADD_FAILURE() << "no " << name << " on the screen";
        return found ? *found : *engine::GameObject::Find("WSCanvas");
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
    // Where the window lies on the display (the window manager may centre it).
    glm::ivec2 WindowOrigin() {
        for (Uint32 id = 1; id < 256; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) {
                glm::ivec2 origin;
                SDL_GetWindowPosition(w, &origin.x, &origin.y);
                return origin;
            }
        return {0, 0};
    }
    // The window's picture, its rows top first; empty when the display cannot be read.
    std::vector<glm::u8vec3> Picture() {
        app_test::Screenshot shot = app_test::Photograph();
        std::vector<glm::u8vec3> rows;
        if (shot.pixels.empty()) return rows;
        const glm::ivec2 origin = WindowOrigin();
        const int displayHeight = static_cast<int>(shot.pixels.size()) / kDisplayWidth;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const int dx = x + origin.x, dy = y + origin.y;
                rows.push_back(dx < kDisplayWidth && dy < displayHeight
                                   ? shot.pixels[dy * kDisplayWidth + dx]
                                   : glm::u8vec3(0));
            }
        return rows;
    }
    void Keep(const std::string& what) {
        app_test::Screenshot shot = app_test::Photograph();
        const std::string file = what + "_" + GetParam().name + ".png";
        app_test::SavePng(shot, file);
        std::cout << "The creation screen's picture: " << std::filesystem::absolute(file) << "\n";
    }
    // The rectangle of name on the screen: left, bottom, right, top.
    glm::vec4 Box(const std::string& name) {
        auto corners = engine::RectTransform::Of(Named(name))->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }

    fixtures::TempDir data;
    engine::test::Harness h;
    std::unique_ptr<app::Window> window;
};

TEST_P(CreationWindowTest, TheScreenIsLaidOutAndWalkedWithTheMouse) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(Width(), Height());
    window = app_test::OpenWindow(Width(), Height());
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));
    ASSERT_TRUE(StepUntil([&] { return ListReady(); }));
    Steps(3);
    for (const auto& tile : page()->projectItems)
        if (tile->id == kPark) Click(*tile->openProjectBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return controller() && controller()->GetCurrentKScene(); }));
    Steps(10);

    // Editing: the stage left of the editor, the editor at the right edge, the
    // start and scene buttons below the stage's top, the back button at the top left.
    const glm::vec4 stage = Box("Stage"), editor = Box("Zodur"), start = Box("StartButton"),
                    scenes = Box("SceneButton"), back = Box("BackButton");
    EXPECT_NEAR(editor.z, Width(), 1.0f);
    EXPECT_LE(stage.z, editor.x + 1.0f);
    EXPECT_GE(stage.x, -1.0f);
    EXPECT_LT(back.x, 40.0f);
    EXPECT_GT(back.w, Height() - 40.0f);
    EXPECT_LT(start.z, editor.x);
    EXPECT_LT(scenes.z, editor.x);
    EXPECT_LT(scenes.w, back.y);  // below the back button
    std::vector<glm::u8vec3> editing = Picture();
    ASSERT_FALSE(editing.empty());
    auto at = [&](const std::vector<glm::u8vec3>& picture, glm::vec2 p) {
        return picture[(Height() - 1 - static_cast<int>(p.y)) * Width() + static_cast<int>(p.x)];
    };
    // The start button is drawn in its green where the layout puts it.
    const glm::u8vec3 green = at(editing, {(start.x + start.z) * 0.5f, start.y + 4});
    EXPECT_GT(green.g, green.r + 60);
    Keep("creation_editing");

    // A voice recording for the first actor: the countdown over the stage, the
    // microphone panel below it, the capture, then saved by the mouse.
    KActor* speaker = controller()->GetAllKActors().empty()
                          ? nullptr
                          : controller()->GetAllKActors().begin()->actor.get();
    ASSERT_TRUE(speaker);
    std::vector<std::optional<std::string>> recorded;
    controller()->StartRecording(
        *speaker, [&](const std::optional<std::string>& id) { recorded.push_back(id); });
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find("RecordCountdown"); }, 120));
    Steps(20);
    const glm::vec4 countdown = Box("RecordCountdown"), microphone = Box("MicrophonePanel");
    EXPECT_GT(countdown.y, Height() * 0.5f);  // over the stage, above the middle
    EXPECT_LT(countdown.z, editor.x);
    EXPECT_GT(microphone.w, 40.0f);  // up from below the screen's edge
    EXPECT_LT(microphone.y, 1.0f);
    EXPECT_LT(microphone.z, editor.x);
    const std::vector<glm::u8vec3> counting = Picture();
    ASSERT_FALSE(counting.empty());
    const glm::u8vec3 dark = at(counting, {countdown.x + 6.0f, (countdown.y + countdown.w) * 0.5f});
    EXPECT_LT(int(dark.r) + dark.g + dark.b, 3 * 150) << "the countdown's backing is drawn";
    Keep("recording_countdown");
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find("ConfirmButton"); }, 400));
    Steps(60);
    Keep("recording_capture");
    Click(Named("ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return !recorded.empty(); }, 120));
    ASSERT_TRUE(recorded[0]);
    EXPECT_TRUE(std::filesystem::exists(PathHelper::AudioPath() + "/" + *recorded[0] + ".wav"));
    EXPECT_FALSE(engine::GameObject::Find("RecordCountdown"));
    Steps(30);
    EXPECT_FALSE(engine::GameObject::Find("RecordingPanel"));

    // A second scene from the scene list; the list closes by a tap beside it.
    Click(Named("SceneButton"));
    Steps(40);
    Click(Named("AddButton"));
    ASSERT_EQ(controller()->GetAllKScene().size(), 2u);
    Click(*KComponents::GetInstance()->GetScenePanel()->content->Items()[0]->gameObject());
    ASSERT_EQ(controller()->GetCurrentKScene()->GetIndex(), 0);
    Click(Named("Blocker"));
    Steps(40);

    // The run: the stage fills the screen's height and the controls lie on it.
    Click(Named("StartButton"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::RUNNING);
    Steps(10);
    const glm::vec4 running = Box("Stage"), next = Box("NextSceneButton"),
                    stop = Box("EditingButton");
    EXPECT_NEAR(running.w - running.y, Height(), 2.0f);
    EXPECT_NEAR((running.x + running.z) * 0.5f, Width() * 0.5f, 2.0f);
    EXPECT_GT(next.x, (running.x + running.z) * 0.5f);
    EXPECT_LT(stop.z, (running.x + running.z) * 0.5f);
    Keep("creation_running");
    Click(Named("NextSceneButton"));
    EXPECT_EQ(controller()->GetCurrentKScene()->GetIndex(), 1);
    Click(Named("NextSceneButton"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::ENDING);
    Click(Named("BackBtn"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);

    Click(Named("BackButton"));
    ASSERT_TRUE(StepUntil([&] { return !controller() && ListReady(); }));
    window.reset();
}

// The material library opened by its button: the shelf of characters at its
// top, a character pulled out of it onto the stage, the ground exchanged by a
// tap, and back to the editor. The picture of the library is kept beside the
// test ("creation_library_*.png").
TEST_P(CreationWindowTest, TheLibraryWithItsShelfPutsACharacterOnTheStage) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(Width(), Height());
    window = app_test::OpenWindow(Width(), Height());
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));
    ASSERT_TRUE(StepUntil([&] { return ListReady(); }));
    Steps(3);
    for (const auto& tile : page()->projectItems)
        if (tile->id == kPark) Click(*tile->openProjectBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return controller() && controller()->GetCurrentKScene(); }));
    Steps(10);

    Click(Named("MaterialLibButton"));
    Steps(5);
    MaterialLib* library = KComponents::GetInstance()->GetMaterialLib();
    ASSERT_TRUE(library && library->GetActive());
    // The library fills the right-hand strip; the shelf's cells lie inside it, at its top.
    const glm::vec4 strip = Box("MaterialLib"), stage = Box("Stage"), boy = Box("Default0"),
                    add = Box("AddCharacterButton");
    EXPECT_NEAR(strip.z, Width(), 1.0f);
    EXPECT_LE(stage.z, strip.x + 1.0f);
    EXPECT_GT(boy.x, strip.x);
    EXPECT_GT(boy.w, Height() * 0.6f);
    EXPECT_NEAR(add.y, boy.y, 1.0f);  // the add button after the fixed cells, on their row
    EXPECT_GT(add.x, boy.z);
    std::vector<glm::u8vec3> shown = Picture();
    ASSERT_FALSE(shown.empty());
    const glm::u8vec3 panel = shown[(Height() - 1 - static_cast<int>(boy.y - 4)) * Width() +
                                    static_cast<int>(strip.z - 6)];
    EXPECT_GT(panel.r, 200);  // the library's light panel, where the editor was
    Keep("creation_library");

    // Onto the ground left of the actor there: it stands where it was let go.
    const size_t before = controller()->GetAllKActors().size();
    const glm::vec3 spot{-2.0f, 0.0f, 0.0f};
    Drag(Named("Default0"), glm::vec2(engine::Camera::main()->WorldToScreenPoint(spot)));
    ASSERT_EQ(controller()->GetAllKActors().size(), before + 1);
    KActor* placed = controller()->GetCurrentKActor();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->dressName, "default0");
    EXPECT_NEAR(placed->transform().position().x, spot.x, 0.1f);
    EXPECT_NEAR(placed->transform().position().z, spot.z, 0.1f);
    Click(Named("SandItem"));
    EXPECT_EQ(controller()->GetCurrentKScene()->GetTerrainController()->GetTerrainObject()->name,
              "Sand");
    Steps(5);
    Keep("creation_library_placed");

    Click(Named("CloseButton"));
    EXPECT_FALSE(library->GetActive());
    EXPECT_TRUE(KComponents::GetInstance()->GetZodurWrapper()->GetActive());
    Click(Named("BackButton"));
    ASSERT_TRUE(StepUntil([&] { return !controller() && ListReady(); }));
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Shapes, CreationWindowTest,
                         ::testing::Values(Shape{"tablet", 1024, 768}, Shape{"phone", 1024, 473}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
