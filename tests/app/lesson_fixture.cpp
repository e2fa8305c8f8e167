/*
 * Brings the app up in the lobby, opens a lesson on the creation scene and plays it by the
 * harness's pointer. StartApp has to come first, then OpenLesson, which fills the runner that
 * PlayStep and PlayToEnd use without a null check. PlayToEnd calls PlayStep again and again; each
 * call reads the current guide, its phase and the mask's spots afresh, makes at most one gesture
 * and waits for its effect. Waits run frame by frame up to a limit, so a lesson that stands still
 * ends in a failed check.
 */
#include "tests/app/lesson_fixture.h"

#include <filesystem>

#include "app/app.h"
#include "creation/controller/game_controller.h"
#include "dressup/actor_dress_up_manager.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/ui_page.h"
#include "lessons/guide/guide_finger_anim.h"
#include "lessons/guide/guide_mask.h"
#include "lessons/guides/block_animation_guide.h"
#include "lessons/guides/block_guide_base.h"
#include "lessons/guides/running_guide.h"
#include "lessons/runners/start_lesson.h"
#include "projects/newbie_lesson_seed.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "tests/fixtures/real_time.h"

namespace lesson_test {

using Zorvat::Common::SceneManager;

// A failed ASSERT here or in the open functions leaves only that function, and the test goes on;
// tests therefore check the runner themselves before they play.
void LessonFixture::StartApp(int width, int height) {
    engine::Paths::SetDataDir(data.path());
    engine::Screen::SetResolution(width, height);
    app::RegisterScenes();
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync(SceneManager::START));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] {
        auto* page = UIPageManager::Instance().GetPage<UIProjectListPage>();
        return page && page->gameObject && page->isLoadingFinished;
    }));
    // The lobby seeds the lessons itself; a second seed racing it could unpack
    // over a guide file a test has written.
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] {
        return std::filesystem::is_directory(PathHelper::NewbieLessonProjectPath(kFirstLesson));
    }));
    bool seeded = false;
    // The callback writes a local by reference, so it has to run before this function returns; the
    // check after it holds that.
    InitQUPData([&] { seeded = true; });
    ASSERT_TRUE(seeded);  // at once: the lessons are there
}

void LessonFixture::OpenLesson(const std::string& lessonId) {
    // Set before the load is asked for, so the handler is in place when the scene is ready.
    SceneManager::GetInstance()->onSceneLoadDone = [this, lessonId] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        ASSERT_TRUE(Zorvat::Common::QupManager::Instance().LoadNewbieProject(lessonId));
        try {
            // If the build throws, the assignment never happens: runner stays null and buildError
            // gets the message. The wait at the end accepts either outcome.
            runner = lessons::BuildNewbieLesson(lessonId, course);
            runner->Start();
        } catch (const lessons::GuideFileError& error) {
            buildError = error.what();
        }
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return runner || !buildError.empty(); }));
}

void LessonFixture::OpenInteractiveLesson(const std::string& lessonId) {
    SceneManager::GetInstance()->onSceneLoadDone = [this, lessonId] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        ASSERT_TRUE(Zorvat::Common::QupManager::Instance().LoadNewbieProject(lessonId));
        // Nothing catches a GuideFileError here, unlike in OpenLesson, so the lesson's guide file
        // has to be a valid one.
        interactiveRunner = lessons::BuildInteractiveLesson(lessonId, interactiveCourse);
        interactiveRunner->Start();
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return interactiveRunner != nullptr; }));
}

GameController* LessonFixture::controller() const {
    return dynamic_cast<GameController*>(IGameController::Current());
}

bool LessonFixture::BackInLobby() {
    return fixtures::RunFramesUntil(h, [&] {
        auto* page = UIPageManager::Instance().GetPage<UIProjectListPage>();
        return !controller() && page && page->gameObject && page->isLoadingFinished &&
               engine::Scenes().GetActiveScene() &&
               engine::Scenes().GetActiveScene()->name() == SceneManager::LOBBY;
    });
}

// Knows only the beginner lesson's runner; during an interactive lesson it gives null and Spots is
// empty.
lessons::GuideMask* LessonFixture::mask() const { return runner ? runner->GetMask() : nullptr; }

std::vector<engine::GameObject*> LessonFixture::Spots() const {
    std::vector<engine::GameObject*> spots;
    lessons::GuideMask* m = mask();
    engine::RectTransform* holder = m ? m->cacheParent.get() : nullptr;
    if (!holder) return spots;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::GameObject* child = holder->GetChild(i)->gameObject();
        if (child->activeSelf() && !child->IsDestroyed() &&
            (child->name == "Circle" || child->name == "Square"))
            spots.push_back(child);
    }
    return spots;
}

// The condition is tested before the first frame, so one that already holds costs no frame, and
// once more after the last. A condition that is never true makes a plain pause: 60 frames move the
// clock by one second.
bool LessonFixture::Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        h.AdvanceWallClock(1.0 / 60.0);  // the runtime's tasks run on the wall clock
        h.Frame();
    }
    return done();
}

void LessonFixture::Drag(glm::vec2 from, glm::vec2 to) {
    h.PressAt(from);
    h.MoveBy({-24.0f, 0.0f}, 2);  // sideways: the dragger takes it
    // Measured from where the pointer stands now, so the sideways pull does not shift the drop
    // point.
    h.MoveBy(to - h.pointerPosition(), 6);
    h.Frame();
    h.Release();
    h.RunFor(0.3);
}

bool LessonFixture::PlayStep() {
    lessons::GuideBase* step = runner->CurrentGuide();
    // Between two steps there is no guide; the wait ends with the next one or with the lesson.
    if (!step) return Until([&] { return runner->CurrentGuide() || !runner->started(); });
    // What the step shows: its phase and its newest spot.
    auto shown = [&] {
        auto* block = dynamic_cast<lessons::BlockGuideBase*>(runner->CurrentGuide());
        std::vector<engine::GameObject*> spots = Spots();
        return std::make_pair(block ? int(block->phase()) : -1,
                              spots.empty() ? nullptr : spots.back());
    };
    // The state before is taken here, on entry, so a change during the later pauses counts too.
    // The guide is compared first: a new step counts even if its phase and spot look the same.
    auto changed = [&, step, before = shown()] {
        return runner->CurrentGuide() != step || shown() != before || !runner->started();
    };
    if (dynamic_cast<lessons::BlockAnimationGuide*>(step) ||
        dynamic_cast<lessons::RunningGuide*>(step))
        return Until([&] { return runner->CurrentGuide() != step; }, 60 * 30);
    auto* block = dynamic_cast<lessons::BlockGuideBase*>(step);
    if (!block) return false;
    using Phase = lessons::BlockGuideBase::Phase;
    if (block->phase() == Phase::BlockSelection) {
        // The finger strokes from the toolbox block to the hint in the program.
        lessons::GuideFingerAnim* finger = block->Finger();
        // Only waits for the finger; the drag is left to the next call, which finds it active.
        if (!finger || !finger->gameObject()->activeSelf())
            return Until(
                [&] { return block->Finger() && block->Finger()->gameObject()->activeSelf(); });
        Drag(mask()->LocalToScreen(glm::vec2(finger->fromPos)),
             mask()->LocalToScreen(glm::vec2(finger->toPos)));
        return Until([&] { return block->phase() != Phase::BlockSelection; }, 120);
    }
    if (block->phase() == Phase::DebugRun)
        return Until([&] { return runner->CurrentGuide() != step; }, 60 * 20);
    // A recording runs on its own panel, the mask aside: a second of voice, then save.
    if (engine::GameObject* confirm = engine::GameObject::Find("ConfirmButton");
        confirm && confirm->activeInHierarchy()) {
        Until([] { return false; }, 60);
        h.Tap(*confirm);
        return Until(changed, 120);
    }
    // Has to come after the button's check: with both active, this wait would end at once and the
    // button would never be tapped.
    if (engine::GameObject* panel = engine::GameObject::Find("RecordingPanel");
        panel && panel->activeInHierarchy())
        return Until(
            [] {
                engine::GameObject* confirm = engine::GameObject::Find("ConfirmButton");
                return confirm && confirm->activeInHierarchy();
            },
            60 * 6);
    // A spot shows what to tap: the input, the option, the actor or place, the block.
    std::vector<engine::GameObject*> spots = Spots();
    if (spots.empty()) return Until([&] { return !Spots().empty() || changed(); }, 120);
    Until([] { return false; }, 18);  // the input opens its pick a moment after the drop
    // Read again because the pause may have replaced the spots; if none is left, the next call
    // looks anew.
    spots = Spots();
    if (spots.empty()) return true;
    h.Tap(engine::test::Harness::ScreenPointOf(*spots.back()));
    return Until(changed, 120);
}

int LessonFixture::PlayToEnd(int maxSteps) {
    int played = 0;
    lessons::GuideBase* last = nullptr;
    // The limit is on calls, not steps, since one step can take several: 20 steps allow 200 calls.
    // Running out of calls reports nothing here, so callers check started() afterwards.
    for (int i = 0; i < maxSteps * 10 && runner->started(); ++i) {
        if (!PlayStep()) {
            auto* block = dynamic_cast<lessons::BlockGuideBase*>(runner->CurrentGuide());
            ADD_FAILURE() << "Nothing showed what to do in step " << played << ", phase "
                          << (block ? int(block->phase()) : -1) << ", spots " << Spots().size()
                          << ", status " << int(controller()->GetProjectStatus()) << "\n"
                          << h.LogText();
            break;
        }
        // A step that needs three calls, say for the finger, the drag and a tap, is counted once,
        // because last still holds it.
        if (runner->CurrentGuide() && runner->CurrentGuide() != last) {
            last = runner->CurrentGuide();
            ++played;
        }
    }
    return played;
}

}  // namespace lesson_test
