// The window as a person sees it: a page of pictures, texts and a button,
// shown in a real window on an X display (Xvfb), photographed from the
// display and checked where the layout puts each part; then a click sent
// through the window's events reaches the button. The picture is kept as
// "window_page.png" beside the test for a person to look at (with a box of
// the stage under it, "window_stage.png"), and matches,
// within a small difference per pixel, the page as it was first shown
// (window_page_expected.png in the sources).
#include "app/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <tuple>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/app.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/ui_page.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/actor/actor_templates.h"
#include "stage/testing/stage_setup.h"
#include "tests/app/window_steps.h"
#include "tests/app/x_display.h"

using namespace engine;
using app_test::Photograph;
using app_test::Screenshot;
using app_test::TestDisplay;

namespace {

constexpr int W = 1024, H = 768;

GameObject* Rect(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size) {
    GameObject* o = GameObject::Create<RectTransform>(name);
    o->transform().SetParent(&parent.transform(), false);
    RectTransform* r = RectTransform::Of(*o);
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return o;
}

glm::vec2 Centre(GameObject& o) { return rect_utility::ScreenCentre(*RectTransform::Of(o)); }

bool Near(glm::u8vec3 a, glm::u8vec3 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

TEST(WindowTest, ShowsThePageWhereTheLayoutPutsItAndTakesClicks) {
    TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    test::Harness h;
    engine::Screen::SetResolution(W, H);
    auto window = app_test::OpenWindow(W, H);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    EXPECT_TRUE(h.LogContains("Drawing with")) << "the window's own OpenGL context draws";

    // The page: sky from the camera, a red banner at the top left, a picture
    // of four coloured quarters in the middle, a text, and a green button
    // with its label at the bottom right.
    const glm::u8vec3 sky{102, 178, 255}, red{230, 40, 40}, green{40, 180, 80};
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(glm::vec3(sky) / 255.0f, 1.0f);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* page = GameObject::Create<RectTransform>("Page");
    page->AddComponent<Canvas>();
    page->AddComponent<CanvasScaler>();
    page->AddComponent<GraphicRaycaster>();
    GameObject* banner = Rect(*page, "Banner", {0, 1}, {20, -20}, {300, 80});
    banner->AddComponent<Image>()->color = glm::vec4(glm::vec3(red) / 255.0f, 1.0f);
    auto quarters = std::make_shared<Texture2D>(2, 2);
    const glm::u8vec4 colours[4] = {
        {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) quarters->SetPixel(i % 2, i / 2, colours[i]);
    GameObject* picture = Rect(*page, "Picture", {0.5f, 0.5f}, {0, 0}, {200, 200});
    picture->AddComponent<Image>()->sprite =
        std::make_shared<Sprite>(Sprite{"quarters", quarters, engine::Rect{0, 0, 2, 2}});
    GameObject* caption = Rect(*page, "Caption", {0.5f, 0}, {0, 40}, {400, 60});
    Text* text = caption->AddComponent<Text>();
    text->text = "Hello 你好";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0, 0, 0, 1};
    GameObject* buttonObject = Rect(*page, "Button", {1, 0}, {-30, 30}, {180, 70});
    buttonObject->AddComponent<Image>()->color = glm::vec4(glm::vec3(green) / 255.0f, 1.0f);
    Button* button = buttonObject->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* label = Rect(*buttonObject, "Label", {0.5f, 0.5f}, {0, 0}, {160, 50});
    Text* labelText = label->AddComponent<Text>();
    labelText->text = "Play";
    labelText->fontSize = 32;
    labelText->alignment = TextAnchor::MiddleCenter;

    // Frames until the display shows the page (the window appears asynchronously).
    Screenshot shot = app_test::FramesUntilShown(
        *window, h, [&](const Screenshot& shown) { return Near(shown.At(Centre(*banner)), red); });
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "window_page.png");
    std::cout << "The window's picture: " << std::filesystem::absolute("window_page.png") << "\n";

    // The page as it was first shown: the same but for a few pixels at
    // the edges of glyphs, where drivers may round differently.
    int w = 0, hgt = 0, channels = 0;
    uint8_t* expected = stbi_load(WINDOW_PAGE_EXPECTED, &w, &hgt, &channels, 3);
    ASSERT_NE(expected, nullptr) << WINDOW_PAGE_EXPECTED;
    ASSERT_EQ(w, W);
    ASSERT_EQ(hgt, H);
    int differing = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i)
        for (int k = 0; k < 3; ++k)
            differing += std::abs(shot.pixels[i][k] - expected[i * 3 + k]) > 8;
    stbi_image_free(expected);
    EXPECT_LE(differing, W * H / 1000) << "channels that differ from the page as first shown";

    // The banner's corners on the layout, in its colour, the sky just beside it.
    EXPECT_TRUE(Near(shot.At({20 + 2, H - 20 - 2}), red));
    EXPECT_TRUE(Near(shot.At({20 + 297, H - 20 - 77}), red));
    EXPECT_TRUE(Near(shot.At({20 + 302, H - 20 - 40}), sky));
    EXPECT_TRUE(Near(shot.At({10, 10}), sky));
    // The picture's quarters, bottom left first as the texture holds them.
    glm::vec2 c = Centre(*picture);
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(-50, -50)), glm::u8vec3(colours[0])));
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(50, -50)), glm::u8vec3(colours[1])));
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(-50, 50)), glm::u8vec3(colours[2])));
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(50, 50)), glm::u8vec3(colours[3])));
    // The button in its place, its label drawn over it in the middle.
    EXPECT_TRUE(Near(shot.At({W - 30 - 175, 30 + 3}), green));
    EXPECT_TRUE(Near(shot.At({W - 30 - 5, 30 + 66}), green));
    int light = 0, inCaption = 0;
    glm::vec2 b = Centre(*buttonObject), t = Centre(*caption);
    for (int y = -25; y < 25; ++y)
        for (int x = -80; x < 80; ++x) {
            glm::u8vec3 l = shot.At(b + glm::vec2(x, y));
            light += l.r > 200 && l.b > 200;  // the label's white over the green
            glm::u8vec3 p = shot.At(t + glm::vec2(x * 2.5f, y));
            inCaption += p.r < 60 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(light, 50) << "the button's label";
    EXPECT_GT(inCaption, 200) << "the caption's text";

    // A click through the window's own events.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        app_test::PushMouse(type, b, H);
        app_test::Frame(*window, h);
    }
    EXPECT_EQ(clicks, 1);

    // The stage under the page: a box in front of the camera shows in the
    // middle of the window, under the picture drawn over it, and the banner
    // stays over everything.
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 10});
    box->AddComponent<MeshRenderer>()->baseColor = {1, 0.5f, 0, 1};
    box->transform().SetLocalScale(glm::vec3(8.0f));
    h.Frame();
    window->Present();
    shot = Photograph();
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "window_stage.png");
    const glm::u8vec3 orange{255, 128, 0};
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(-140, 0)), orange)) << "the box beside the picture";
    EXPECT_TRUE(Near(shot.At(c + glm::vec2(-50, -50)), glm::u8vec3(colours[0])));
    EXPECT_TRUE(Near(shot.At({20 + 2, H - 20 - 2}), red));
    window.reset();
    engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

// The lobby's list page on a first start, in the window: the default projects'
// tiles with their pictures on the page's sky. The picture is kept as
// "window_list_page.png" beside the test.
TEST(WindowTest, ShowsTheListPageWithTheProjectsTiles) {
    TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    test::Harness h;
    engine::Screen::SetResolution(W, H);
    auto window = app_test::OpenWindow(W, H);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));

    // The packaged projects arrive from worker threads, so frames run in real time.
    auto tiles = [] {
        auto* page = UIPageManager::Instance().GetPage<UIProjectListPage>();
        return page && page->gameObject && page->projectItems.size() == 2 ? page : nullptr;
    };
    for (int i = 0; i < 400 && !tiles(); ++i) {
        window->Poll(h.engine().input());
        h.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(tiles());
    for (int i = 0; i < 5; ++i) app_test::Frame(*window, h);
    const Screenshot shot = Photograph();
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "window_list_page.png");
    std::cout << "The list page: " << std::filesystem::absolute("window_list_page.png") << "\n";

    // Each tile's picture is the packaged preview's colour; the page's sky around them.
    const glm::u8vec3 beach{230, 200, 120}, park{90, 170, 90};
    UIProjectListPage* page = tiles();
    EXPECT_TRUE(Near(shot.At(Centre(*page->projectItems[0]->icon->gameObject())), beach));
    EXPECT_TRUE(Near(shot.At(Centre(*page->projectItems[1]->icon->gameObject())), park));
    EXPECT_TRUE(Near(shot.At({W / 2, 200}), glm::u8vec3(143, 201, 245)));
    window.reset();
    engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

}  // namespace

// The stage's three kinds of actor in the window: the child, the bird and the
// box as their textured models, the faces drawn, each standing where it was put
// on the camera's sky. The picture is kept as "window_actors.png".
TEST(WindowTest, ShowsTheThreeKindsOfActorOnTheStage) {
    TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    test::Harness h;
    engine::Screen::SetResolution(W, H);
    auto window = app_test::OpenWindow(W, H);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    engine::GameObject* pool = stage_testing::SetUpStage();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::u8vec3 sky{102, 178, 255};
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(glm::vec3(sky) / 255.0f, 1.0f);
    camera->transform().SetPosition({0.0f, 0.8f, 4.0f});
    camera->transform().LookAt({0.0f, 0.5f, 0.0f});
    const char* kinds[] = {KBODY_TEMPLATE, BIRD_TEMPLATE, BOX_TEMPLATE};
    for (int i = 0; i < 3; ++i)
        Resources::InstantiateTemplate(kinds[i], &pool->transform())
            ->transform()
            .SetLocalPosition({1.3f * (1 - i), 0.0f, 0.0f});  // the child on the left

    Screenshot shot = app_test::FramesUntilShown(*window, h, [&](const Screenshot& shown) {
        return !Near(shown.At({W / 2, H / 2}), sky);
    });
    ASSERT_FALSE(shot.pixels.empty());
    app_test::SavePng(shot, "window_actors.png");
    std::cout << "The actors: " << std::filesystem::absolute("window_actors.png") << "\n";
    // Each third of the window holds one actor, in colours of its own.
    for (int third = 0; third < 3; ++third) {
        std::set<std::tuple<int, int, int>> colours;
        int covered = 0;
        for (int y = 0; y < H; y += 4)
            for (int x = third * W / 3; x < (third + 1) * W / 3; x += 4) {
                glm::u8vec3 c = shot.At({x, y});
                if (Near(c, sky)) continue;
                ++covered;
                colours.insert({c.r / 32, c.g / 32, c.b / 32});
            }
        EXPECT_GT(covered, 200) << "actor " << third;
        EXPECT_GE(colours.size(), 3u) << "actor " << third;
    }
    window.reset();
    engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}
