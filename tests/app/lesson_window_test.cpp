// A guide step of the first beginner lesson in a real window on an X display
// (Xvfb): the lesson opened on the creation screen as the course opens it,
// played through its introduction, and the drag step photographed with its
// dark mask, the lit spot on the toolbox block and the finger, then the drag
// the finger shows done with the mouse. The picture is kept beside the test
// ("lesson_step_tablet.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/app.h"
#include "app/window.h"
#include "creation/controller/game_controller.h"
#include "dressup/actor_dress_up_manager.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/ui_page.h"
#include "lessons/guide/guide_finger_anim.h"
#include "lessons/guide/guide_mask.h"
#include "lessons/guides/block_guide_base.h"
#include "lessons/runners/start_lesson.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "tests/app/lesson_fixture.h"
#include "tests/app/window_steps.h"
#include "tests/app/x_display.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using Zorvat::Common::SceneManager;

class LessonWindowTest : public ::testing::Test {
  protected:
    // The shared window walk's steps, once the window is open.
    void Step() { walk->Step(); }
    template <class Cond>
    bool StepUntil(Cond cond, int maxFrames = 3000) {
        return walk->StepUntil(cond, maxFrames);
    }

    fixtures::TempDir data;
    engine::test::Harness h;
    std::unique_ptr<app::Window> window;
    std::optional<app_test::WindowWalk> walk;
    lesson_test::FakeCourse course;
    std::shared_ptr<lessons::NewbieLesson> runner;
};

TEST_F(LessonWindowTest, ADragStepShowsItsMaskSpotAndFinger) {
    app_test::TestDisplay display;
    if (!display.reason().empty()) GTEST_SKIP() << display.reason();
    const int width = 1024, height = 768;
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(width, height);
    window = app_test::OpenWindow(width, height);
    ASSERT_NE(window, nullptr) << "no window on " << std::getenv("DISPLAY");
    walk.emplace(h, *window, height);
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(SceneManager::START));
    ASSERT_TRUE(StepUntil([&] {
        auto* page = UIPageManager::Instance().GetPage<UIProjectListPage>();
        return page && page->gameObject && page->isLoadingFinished;
    }));
    // The lobby seeds the lessons itself.
    ASSERT_TRUE(StepUntil([&] {
        return std::filesystem::is_directory(
            PathHelper::NewbieLessonProjectPath(lesson_test::kFirstLesson));
    }));

    SceneManager::GetInstance()->onSceneLoadDone = [this] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        ASSERT_TRUE(
            Zorvat::Common::QupManager::Instance().LoadNewbieProject(lesson_test::kFirstLesson));
        runner = lessons::BuildNewbieLesson(lesson_test::kFirstLesson, course);
        runner->Start();
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
    ASSERT_TRUE(StepUntil([&] { return runner != nullptr; }));

    // The introduction drops in, speaks and flies to the toolbox; then the drag step.
    lessons::BlockGuideBase* step = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        step = dynamic_cast<lessons::BlockGuideBase*>(runner->CurrentGuide());
        return step && step->Finger() && step->Finger()->gameObject()->activeSelf();
    }));
    // The finger pressed on the toolbox block, the spots popped in.
    ASSERT_TRUE(StepUntil(
        [&] { return step->Finger()->phase() == lessons::GuideFingerAnim::Phase::Pressed; }));
    for (int i = 0; i < 40; ++i) Step();

    app_test::Screenshot shot = app_test::Photograph();
    ASSERT_FALSE(shot.pixels.empty());
    const std::string file = "lesson_step_tablet.png";
    app_test::SavePng(shot, file);
    std::cout << "The lesson step's picture: " << std::filesystem::absolute(file) << "\n";

    // A point of the picture; black off the display.
    auto at = [&](glm::vec2 p) {
        const bool inside =
            p.x >= 0 && p.y >= 0 && p.x < app_test::kDisplayWidth && p.y < app_test::kDisplayHeight;
        return inside ? shot.At(p) : glm::u8vec3(0);
    };
    lessons::GuideMask* mask = runner->GetMask();
    // The ring of the spot over the toolbox block is drawn in its yellow.
    const glm::vec2 spot = mask->LocalToScreen(glm::vec2(step->Finger()->fromPos));
    int yellow = 0;
    for (int r = 20; r <= 50; r += 2)
        for (float angle : {0.0f, 1.57f, 3.14f, 4.71f}) {
            glm::u8vec3 c = at(spot + glm::vec2(std::cos(angle), std::sin(angle)) * float(r));
            if (c.r > 170 && c.g > 150 && c.b < 140) ++yellow;
        }
    EXPECT_GT(yellow, 0);
    // The stage's middle lies under the dark mask.
    const glm::u8vec3 stage = at({width * 0.3f, height * 0.5f});
    EXPECT_LT(int(stage.r) + stage.g + stage.b, 3 * 140);
    // The finger's white hand is at its press, by the start spot.
    int white = 0;
    for (int dx = 0; dx < 60; dx += 3)
        for (int dy = -80; dy < 0; dy += 3) {
            glm::u8vec3 c = at(spot + glm::vec2(dx, dy));
            if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
        }
    EXPECT_GT(white, 0);

    // The child does what the finger shows, with the mouse: the block goes into
    // the program and the step moves on to its value.
    app_test::Drag(*walk, spot, mask->LocalToScreen(glm::vec2(step->Finger()->toPos)));
    EXPECT_TRUE(StepUntil(
        [&] { return step->phase() != lessons::BlockGuideBase::Phase::BlockSelection; }, 120));
    EXPECT_TRUE(step->CurrentBlock());
    walk.reset();
    window.reset();
}

}  // namespace
