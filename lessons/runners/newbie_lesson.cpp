/*
 * Gives the two runners their creation and their endings: one completes the lesson and leads on
 * through a reward panel, the other returns to the lobby and reports the finished step. Both
 * endings copy the course pointer into their callbacks instead of the runner, so the course has to
 * outlive them.
 */
#include "lessons/runners/newbie_lesson.h"

#include "engine/core/log.h"
#include "framework/core/scene_manager.h"
#include "lessons/guide/guide_mask.h"

namespace lessons {

namespace {

// make_shared cannot reach the protected constructors.
template <class Runner, class Course>
struct Made : Runner {
    Made(const std::string& id, Course& course, GuideScreen screen) : Runner(id, course, screen) {}
};

}  // namespace

std::shared_ptr<NewbieLesson> NewbieLesson::Create(const std::string& lessonId,
                                                   INewbieCourse& course, GuideScreen screen) {
    auto runner = std::make_shared<Made<NewbieLesson, INewbieCourse>>(lessonId, course, screen);
    // Build comes after make_shared because it needs shared_from_this; if it throws, no runner is
    // returned.
    runner->Build();
    return runner;
}

// Takes scenes that are already parsed, so Build reads no guide file here.
std::shared_ptr<NewbieLesson> NewbieLesson::Create(const std::string& lessonId,
                                                   INewbieCourse& course, GuideScreen screen,
                                                   const std::vector<GuideScene>& scenes) {
    auto runner = std::make_shared<Made<NewbieLesson, INewbieCourse>>(lessonId, course, screen);
    runner->Build(scenes);
    return runner;
}

void NewbieLesson::LessonEnded() {
    const std::string id = lessonId();
    INewbieCourse* course = course_;
    // Done before the panel, so the lesson counts as completed even if the child never taps the
    // reward.
    course->CompleteLesson(id);
    auto next = [course, id] {
        const std::string following = course->GetNextLessonID(id);
        if (!following.empty()) course->EnterLesson(following);
    };
    engine::RectTransform* holder = mask ? mask->cacheParent.get() : nullptr;
    if (!holder) return;
    // Without a reward panel the course goes on at once, rather than stopping here.
    if (!course->InstantiatePanel(id, *holder, next)) {
        engine::Log::Info("Lesson {} has no reward panel; the course goes on", id);
        next();
    }
}

std::shared_ptr<InteractiveLesson> InteractiveLesson::Create(const std::string& lessonId,
                                                             IInteractiveCourse& course,
                                                             GuideScreen screen) {
    auto runner =
        std::make_shared<Made<InteractiveLesson, IInteractiveCourse>>(lessonId, course, screen);
    runner->Build();
    return runner;
}

void InteractiveLesson::LessonEnded() {
    using Zorvat::Common::SceneManager;
    SceneManager* scenes = SceneManager::GetInstance();
    if (!scenes) return;
    IInteractiveCourse* course = course_;
    // Set before LoadScene so that a load which finishes at once still finds the handler; the
    // message goes out when the load reports done, not here.
    scenes->onSceneLoadDone = [course] {
        if (SceneManager* now = SceneManager::GetInstance()) now->onSceneLoadDone = nullptr;
        course->OnInteractiveMsg(STEP_FINISH_MESSAGE);
    };
    scenes->LoadScene(SceneManager::LOBBY);
}

}  // namespace lessons
