#pragma once
// The beginner course: a fixed row of guided lessons whose states live in the
// list file "newbieLessonProject_list.json" of the beginner-lesson folder. A
// lesson is Locked until the one before it is completed, Unlocked from then
// on, and Completed once finished; completing it grants its dress-up items.
// The list is read when the manager is made and rewritten whole after every
// completion. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "lessons/course/lesson_files.h"
#include "lessons/runners/lesson_course.h"

namespace lessons {

class NewbieLessonManager : public INewbieCourse,
                            public Zorvat::Common::SingletonWithoutMono<NewbieLessonManager> {
  public:
    static constexpr const char* NEWBIE_LESSON_PROJECT_LIST = "newbieLessonProject_list.json";
    // Told to the child when a lesson cannot be opened or started.
    static constexpr const char* LESSON_OPEN_FAILED = "这节课暂时打不开，请稍后再试";

    // Builds and starts the runner of a lesson whose project is open on the
    // creation screen; a broken guide file throws (std::runtime_error). The
    // beginner runner unless replaced.
    using RunnerStart = std::function<void(const std::string& lessonId, INewbieCourse& course)>;
    RunnerStart startRunner = StartNewbieLesson;
    static void StartNewbieLesson(const std::string& lessonId, INewbieCourse& course);

    std::vector<std::string> lessons;  // course order
    std::map<std::string, LessonInfo> lessonDic;
    std::string currentLessonId;  // the lesson entered last; the course page empties it

    // Reads the list again. A missing or damaged list (or one naming a lesson
    // twice, or a lesson id that is no plain name) is logged and leaves the
    // course empty; false then.
    bool Init();
    // The list file's records; LessonFileError or std::runtime_error (missing).
    std::vector<LessonInfo> LoadLessonsConfig() const;

    LessonInfo* GetLesson(const std::string& lessonId);
    LessonInfo* GetCurrentLesson() { return GetLesson(currentLessonId); }
    void ClearCurrentLessonId() { currentLessonId.clear(); }
    const std::vector<std::string>& GetLessonInfos() const { return lessons; }
    int GetNextLessonIndex(const std::string& lessonId);

    // INewbieCourse
    std::string GetNextLessonID(const std::string& lessonId) override;
    // Opens the lesson read only on the creation screen and starts its runner.
    // A second call before the first has opened is ignored. When the project
    // or its guide cannot be opened, the child is back in the lobby with an alert.
    void EnterLesson(const std::string& lessonId) override;
    void CompleteLesson(const std::string& lessonId) override;
    bool InstantiatePanel(const std::string& lessonId, engine::Transform& parent,
                          std::function<void()> onClick) override;

    // Writes every lesson, in course order; false (logged) when it cannot.
    bool UpdateLessonsState();
    bool entering() const { return entering_; }

  private:
    friend class Zorvat::Common::SingletonWithoutMono<NewbieLessonManager>;
    NewbieLessonManager() { Init(); }
    // In the creation scene, once it has loaded.
    void OpenLesson(const std::string& lessonId);
    static void BackToLobbyWithAlert();

    bool entering_ = false;
};

}  // namespace lessons
