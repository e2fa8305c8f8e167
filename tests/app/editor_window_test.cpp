// The block editor as a person sees it in a real window on an X display
// (Xvfb): the toolbox with its thirteen pictures and a program of blocks with
// theirs, photographed from the display; then a block dragged with the mouse
// through the window's own events lands in the program. The picture is kept
// as "editor_window.png" beside the test for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "app/window.h"
#include "blocks/toolbox/block_config_manager.h"
#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/debugger/block_debugger.h"
#include "editor/inputs/k_input.h"
#include "editor/layout/editor_layout.h"
#include "editor/slots/block_slot.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "stage/actor/k_actor.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"
#include "tests/app/window_steps.h"
#include "tests/app/x_display.h"

namespace {

using app_test::kDisplayHeight;
using app_test::kDisplayWidth;

BlockData Record(const std::string& type, std::vector<BlockData> children = {},
                 const std::string& key = "", const std::string& value = "") {
    BlockData b;
    b.kind = type == "loop" ? BlockKind::SURROUNDING : BlockKind::COMMON;
    b.type = type;
    b.childBlocks = std::move(children);
    if (!key.empty()) b.blockParams.Set(key, value);
    return b;
}

// How many pixels of the rectangle differ from colour: a picture drawn there.
int PixelsUnlike(const app_test::Screenshot& shot, engine::RectTransform& rect,
                 glm::u8vec3 colour) {
    auto corners = rect.GetWorldCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y) + 2; y < static_cast<int>(corners[1].y) - 2; ++y)
        for (int x = static_cast<int>(corners[0].x) + 2; x < static_cast<int>(corners[2].x) - 2;
             ++x) {
            if (x < 0 || y < 0 || x >= kDisplayWidth || y >= kDisplayHeight) continue;
            glm::ivec3 d = glm::ivec3(shot.At({x, y})) - glm::ivec3(colour);
            count += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 40;
        }
    return count;
}

// A frame with one mouse event at a screen point, the left button held in a motion.
void Step(app::Window& window, engine::test::Harness& h, Uint32 type, glm::vec2 at) {
    app_test::PushMouse(type, at, kDisplayHeight, true);
    app_test::Frame(window, h);
}

TEST(EditorWindowTest, ShowsTheToolboxAndTheProgramWithTheirPicturesAndTakesADrag) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::test::Harness h;
    engine::Screen::SetResolution(kDisplayWidth, kDisplayHeight);
    auto window = app_test::OpenWindow(kDisplayWidth, kDisplayHeight);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");

    engine::GameObject* pool = stage_testing::SetUpStage();
    stage_testing::FakeGameController controller(pool);
    controller.SetProjectStatus(ProjectStatus::EDITING);
    KActor* cat =
        controller.CreateActor("KBody", "cat", "", {0, 0, 0}, glm::vec3(1), glm::quat(1, 0, 0, 0));
    cat->SetActorIcon(engine::Resources::Load<engine::Sprite>("Block/icn_block_preview_walk@2x"));
    engine::Camera::main()->clearFlags = engine::CameraClearFlags::SolidColor;
    engine::Camera::main()->backgroundColor = {0.4f, 0.7f, 1.0f, 1.0f};
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    Zodur::EditorParts editor = Zodur::BuildBlockEditor(*canvas);
    editor.configs->Register(BlockConfigManager::GetInstance()->configs);
    h.Frame();
    BlockData head;
    head.kind = BlockKind::EVENT;
    head.type = "onEnterScene";
    head.childBlocks.reset();
    BlockData then;
    then.kind = BlockKind::THEN;
    then.type = "then";
    then.blockParams.Set("target", "cat");
    then.childBlocks = std::vector<BlockData>{Record("putDown")};
    // Some with their inputs' values shown: an emotion, a count, an actor.
    editor.workspace->Load({head, Record("emoji", {}, "EMOJI_TYPE", "CRY"),
                            Record("loop", {Record("visibility")}, "NUM", "3"),
                            Record("goTo", {}, "TARGET", "cat"), then},
                           0);

    engine::RectTransform& toolbox = *engine::RectTransform::Of(*editor.toolbox->gameObject());
    const glm::u8vec3 toolboxColour{214, 227, 245};
    app_test::Screenshot shot =
        app_test::FramesUntilShown(*window, h, [&](const app_test::Screenshot& shown) {
            auto corners = toolbox.GetWorldCorners();
            return shown.At({corners[0].x + 3, corners[0].y + 3}) == toolboxColour;
        });
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "editor_window.png");
    std::cout << "The editor's picture: " << std::filesystem::absolute("editor_window.png") << "\n";

    // Every palette block on the screen shows its picture over the palette's colour.
    int shown = 0;
    for (Zodur::Block* b :
         editor.toolbox->toolboxContent->gameObject()->GetComponentsInChildren<Zodur::Block>()) {
        auto corners = b->blockRect()->GetWorldCorners();
        if (corners[0].y < 0 || corners[1].y > kDisplayHeight) continue;
        ++shown;
        int edge = static_cast<int>(b->blockRect()->width());
        EXPECT_GT(PixelsUnlike(shot, *b->blockRect(), toolboxColour), edge * edge / 3) << b->type;
    }
    EXPECT_GE(shown, 9);
    // The program's blocks show theirs over the white column.
    for (Zodur::Block* b :
         editor.workspace->content->gameObject()->GetComponentsInChildren<Zodur::Block>())
        EXPECT_GT(PixelsUnlike(shot, *b->blockRect(), {255, 255, 255}), 500) << b->type;

    // A drag with the mouse: the putDown block from the palette into the column.
    Zodur::Block* putDown = nullptr;
    for (Zodur::Block* b :
         editor.toolbox->toolboxContent->gameObject()->GetComponentsInChildren<Zodur::Block>())
        if (b->type == "putDown") putDown = b;
    ASSERT_NE(putDown, nullptr);
    glm::vec2 from = engine::rect_utility::ScreenCentre(*putDown->blockRect());
    // Onto the lower half of the last block of the column: it lands after it.
    Zodur::Block* last = editor.workspace->defaultSlot->Blocks().back();
    glm::vec2 to = engine::rect_utility::ScreenCentre(*last->blockRect()) - glm::vec2(0, 20);
    auto step = [&](Uint32 type, glm::vec2 at) { Step(*window, h, type, at); };
    step(SDL_MOUSEBUTTONDOWN, from);
    step(SDL_MOUSEMOTION, from + glm::vec2(-12, 0));
    step(SDL_MOUSEMOTION, from + glm::vec2(-24, 0));
    for (int i = 1; i <= 6; ++i)
        step(SDL_MOUSEMOTION, glm::mix(from + glm::vec2(-24, 0), to, static_cast<float>(i) / 6));
    step(SDL_MOUSEBUTTONUP, to);
    for (int i = 0; i < 20; ++i) step(SDL_MOUSEMOTION, to);
    std::vector<std::string> types;
    for (Zodur::Block* b : editor.workspace->defaultSlot->Blocks()) types.push_back(b->type);
    EXPECT_EQ(types, (std::vector<std::string>{"emoji", "loop", "goTo", "putDown"}));
    window.reset();
}

// A grid opened with the mouse and a step of a debug run with its
// indicator, photographed: "editor_dropdown.png" and "editor_debug_run.png".
TEST(EditorWindowTest, ShowsAnOpenGridAndADebugRunsIndicator) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::test::Harness h;
    engine::Screen::SetResolution(kDisplayWidth, kDisplayHeight);
    auto window = app_test::OpenWindow(kDisplayWidth, kDisplayHeight);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    engine::GameObject* pool = stage_testing::SetUpStage();
    stage_testing::FakeGameController controller(pool);
    controller.SetProjectStatus(ProjectStatus::EDITING);
    engine::Camera::main()->clearFlags = engine::CameraClearFlags::SolidColor;
    engine::Camera::main()->backgroundColor = {0.4f, 0.7f, 1.0f, 1.0f};
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    Zodur::EditorParts editor = Zodur::BuildBlockEditor(*canvas);
    editor.configs->Register(BlockConfigManager::GetInstance()->configs);
    h.Frame();
    editor.eventPanel->Reset();
    editor.workspace->defaultSlot->Load({Record("emoji", {}, "EMOJI_TYPE", "CRY"),
                                         Record("wait", {}, "WAIT_TIME", "Two"),
                                         Record("loop", {Record("visibility")}, "NUM", "3")});
    auto step = [&](Uint32 type, glm::vec2 at) { Step(*window, h, type, at); };
    auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i) app_test::Frame(*window, h);
    };
    settle(5);
    Zodur::Block* wait = editor.workspace->defaultSlot->Blocks().at(1);
    ASSERT_TRUE(wait->input);
    glm::vec2 at =
        engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(*wait->input->gameObject()));
    step(SDL_MOUSEBUTTONDOWN, at);
    step(SDL_MOUSEBUTTONUP, at);
    settle(30);
    ASSERT_NE(wait->input->popup(), nullptr) << "a click opens the grid";
    app_test::Screenshot shot = app_test::Photograph();
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "editor_dropdown.png");
    std::cout << "An open grid: " << std::filesystem::absolute("editor_dropdown.png") << "\n";
    EXPECT_GT(
        PixelsUnlike(shot, *engine::RectTransform::Of(*wait->input->popup()), {255, 255, 255}), 500)
        << "the grid shows its pictures";
    step(SDL_MOUSEBUTTONDOWN, {5, 5});
    step(SDL_MOUSEBUTTONUP, {5, 5});
    settle(30);
    EXPECT_EQ(wait->input->popup(), nullptr) << "a click beside it closes it";

    // A step of a run of the whole tab: the wait lit, the indicator running down it.
    editor.debugger->HandleStepStart(*wait, 2.0f, true);
    settle(50);
    shot = app_test::Photograph();
    app_test::SavePng(shot, "editor_debug_run.png");
    std::cout << "A debug run: " << std::filesystem::absolute("editor_debug_run.png") << "\n";
    Zodur::DebuggingIndicator& indicator = *editor.debugger->debuggingIndicator;
    EXPECT_TRUE(indicator.isOn());
    Zodur::ScreenSpan span = Zodur::ScreenSpanOf(*editor.host, *wait->gameObject());
    EXPECT_LT(indicator.ScreenY(), span.top);
    EXPECT_GT(indicator.ScreenY(), span.bottom);
    window.reset();
}

}  // namespace
