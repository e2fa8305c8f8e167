#pragma once
// The runners of the two courses. A beginner lesson ends on the creation
// screen: the course marks it completed and grants its reward, the reward
// panel shows on the mask, and its button opens the next lesson (after the
// last one it opens nothing; the child leaves with the back button). An
// interactive lesson's guided step ends in the lobby: the lobby is loaded and
// the course is told the step is done ({"code":201}), as the native video
// player tells it of a video step.
//
// Built by BuildNewbieLesson and BuildInteractiveLesson (start_lesson.h); the
// course is handed in and outlives the lesson.
#include <memory>
#include <string>

#include "lessons/runners/lesson_course.h"
#include "lessons/runners/lesson_runner.h"

namespace lessons {

class NewbieLesson : public LessonRunner {
  public:
    // Raises GuideFileError; nothing is left on the screen then.
    static std::shared_ptr<NewbieLesson> Create(const std::string& lessonId, INewbieCourse& course,
                                                GuideScreen screen);
    static std::shared_ptr<NewbieLesson> Create(const std::string& lessonId, INewbieCourse& course,
                                                GuideScreen screen,
                                                const std::vector<GuideScene>& scenes);

  protected:
    NewbieLesson(const std::string& lessonId, INewbieCourse& course, GuideScreen screen)
        : LessonRunner(lessonId, screen), course_(&course) {}
    void LessonEnded() override;

  private:
    INewbieCourse* course_;
};

class InteractiveLesson : public LessonRunner {
  public:
    static constexpr const char* STEP_FINISH_MESSAGE = "{\"code\":201}";

    static std::shared_ptr<InteractiveLesson> Create(const std::string& lessonId,
                                                     IInteractiveCourse& course,
                                                     GuideScreen screen);

  protected:
    InteractiveLesson(const std::string& lessonId, IInteractiveCourse& course, GuideScreen screen)
        : LessonRunner(lessonId, screen), course_(&course) {}
    void LessonEnded() override;

  private:
    IInteractiveCourse* course_;
};

}  // namespace lessons
