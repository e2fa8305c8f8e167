// The course pages in a real window on an X display (Xvfb), opened through the
// page stack as nothing in the lobby's flow opens them, and walked through
// SDL's own mouse events: the beginner course on a fresh data folder (the
// first lesson open, the rest locked; a side card brought to the centre, its
// padlock shaken), then the interactive course list (offline: its first lesson
// says it cannot be fetched). The pictures are kept beside the test as
// "course_newbie.png" and "course_interactive.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/app.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/k_alert.h"
#include "lessons/course/interactive_lesson_download_controller.h"
#include "screens/lobby/ui_interactive_lesson_list_page.h"
#include "screens/lobby/ui_newbie_page.h"
#include "screens/lobby/ui_project_list_page.h"
#include "tests/app/app_walk.h"
#include "tests/app/x_display.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using app_test::kDisplayHeight;
using app_test::kDisplayWidth;

class CourseWindowTest : public ::testing::Test {
  protected:
    // The shared window walk's steps, once the window is open.
    void Steps(int count) { walk->Steps(count); }
    template <class Cond>
    bool StepUntil(Cond cond) {
        return walk->StepUntil(cond);
    }
    void Click(engine::GameObject& widget) { walk->Click(widget); }
    app_test::Screenshot Keep(const std::string& file) {
        app_test::Screenshot shot = app_test::Photograph();
        app_test::SavePng(shot, file);
        std::cout << "The page: " << std::filesystem::absolute(file) << "\n";
        return shot;
    }
    static glm::vec2 Centre(engine::GameObject& widget) {
        return engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget));
    }
    fixtures::TempDir data;
    engine::test::Harness h;
    std::unique_ptr<app::Window> window;
    std::optional<app_test::WindowWalk> walk;
};

TEST_F(CourseWindowTest, TheBeginnerPageAndTheInteractiveListAreShownAndWalked) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    engine::Paths::SetDataDir(data.path());  // fresh: the lobby's start seeds the course
    engine::Screen::SetResolution(kDisplayWidth, kDisplayHeight);
    window = app_test::OpenWindow(kDisplayWidth, kDisplayHeight);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    walk.emplace(h, *window, kDisplayHeight);
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));
    ASSERT_TRUE(StepUntil([] {
        auto* list = UIPageManager::Instance().GetPage<UIProjectListPage>();
        return list && list->gameObject && list->isLoadingFinished;
    }));
    Steps(3);

    // The beginner course: the first card centred with its present, the next locked.
    auto* newbie = UIPageManager::Instance().ShowPage<UINewbiePage>();
    ASSERT_TRUE(StepUntil([&] { return newbie->newbieItems.size() == 4; }));
    Steps(30);
    const app_test::Screenshot course = Keep("course_newbie.png");
    ASSERT_FALSE(course.pixels.empty());
    auto& cards = newbie->newbieItems;
    const glm::u8vec3 present =
        course.At(Centre(*cards[0]->giftCloseImage->gameObject()) - glm::vec2(30, 0));
    EXPECT_GT(present.r, present.g + 60);  // the closed present's red
    const glm::u8vec3 lock = course.At(Centre(*cards[1]->lockerImage->gameObject()));
    EXPECT_NEAR(lock.r, lock.b, 40);  // the padlock's grey
    EXPECT_LT(lock.r, 200);
    // The dressed guide stands on the card, not the card's bare cream.
    const glm::u8vec3 guide = course.At(Centre(*cards[0]->kidBody.get()));
    const glm::ivec3 offCream = glm::abs(glm::ivec3(guide) - glm::ivec3(245, 238, 222));
    EXPECT_GT(std::max({offCream.r, offCream.g, offCream.b}), 60);

    // A side card comes to the centre; tapped again its padlock shakes.
    Click(*cards[1]->gameObject());
    EXPECT_EQ(newbie->currentPageIndex, 1);
    Steps(120);
    EXPECT_NEAR(Centre(*cards[1]->gameObject()).x, kDisplayWidth / 2.0f, 20.0f);
    Click(*cards[1]->gameObject());
    Steps(3);
    EXPECT_NE(cards[1]->lockerRect->anchoredPosition().x, cards[1]->lockerOriginPosX);
    Steps(30);
    EXPECT_FLOAT_EQ(cards[1]->lockerRect->anchoredPosition().x, cards[1]->lockerOriginPosX);

    // The interactive list: offline, its first lesson cannot be fetched.
    auto* list = UIPageManager::Instance().ShowPage<UIInteractiveLessonListPage>();
    ASSERT_TRUE(StepUntil([&] { return list->scrollView && list->scrollView->cells.size() == 4; }));
    Steps(30);
    const app_test::Screenshot row = Keep("course_interactive.png");
    ASSERT_FALSE(row.pixels.empty());
    auto& cells = list->scrollView->cells;
    const glm::u8vec3 first = row.At(Centre(*cells[0]->previewImage->gameObject()));
    EXPECT_NEAR(first.r, 250, 30);  // the first lesson's own picture, not darkened
    EXPECT_NEAR(first.g, 190, 30);
    const glm::u8vec3 second = row.At(Centre(*cells[1]->previewImage->gameObject()));
    EXPECT_NEAR(second.g, 161, 12);  // its green under the locked card's grey veil
    Click(*cells[0]->gameObject());
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::FindObjectOfType<KButtonAlert>(); }));
    KButtonAlert* alert = engine::GameObject::FindObjectOfType<KButtonAlert>();
    EXPECT_EQ(alert->contentText->text,
              lessons::InteractiveLessonDownloadController::NO_LESSON_SERVER);
    Steps(20);
    Click(*alert->confirmButton->gameObject());
    Steps(20);
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<KButtonAlert>());
    EXPECT_FALSE(cells[0]->isClicking);
    walk.reset();
    window.reset();
    engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

}  // namespace
