#pragma once
// What a lesson runner asks of the course that started it when the lesson
// ends. The runners play the steps on the creation screen; the courses own
// the catalogues, progress and rewards. Each course hands itself to the
// runner it builds, so a runner never looks its course up.
#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace lessons {

// The beginner course, as its runner `NewbieLesson` sees it.
class INewbieCourse {
  public:
    virtual ~INewbieCourse() = default;
    // Marks the lesson completed and grants its reward.
    virtual void CompleteLesson(const std::string& lessonId) = 0;
    // The lesson after this one; empty after the last.
    virtual std::string GetNextLessonID(const std::string& lessonId) = 0;
    // Opens the lesson on the creation screen and starts its runner.
    virtual void EnterLesson(const std::string& lessonId) = 0;
    // Shows the reward panel under parent; onClick runs from its button.
    // False when the lesson has no reward panel (nothing is shown).
    virtual bool InstantiatePanel(const std::string& lessonId, engine::Transform& parent,
                                  std::function<void()> onClick) = 0;
};

// The interactive course, as its runner `InteractiveLesson` sees it.
class IInteractiveCourse {
  public:
    virtual ~IInteractiveCourse() = default;
    // A message in the native video player's form, e.g. {"code":201}.
    virtual void OnInteractiveMsg(const std::string& json) = 0;
};

}  // namespace lessons
