#pragma once
// The app started into the lobby, the beginner lessons seeded from the
// packaged course, and a lesson opened on the creation screen the way the
// course opens one: the lesson project read-only in the freshly loaded
// creation scene, then its runner built and started against a course that
// records what the runner asks of it. Helpers play the lesson by the
// harness's pointer, doing at each step what the mask shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "lessons/runners/lesson_course.h"
#include "lessons/runners/newbie_lesson.h"
#include "tests/fixtures/temp_dir.h"

class GameController;

namespace lesson_test {

inline const std::string kFirstLesson = "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b01";
inline const std::string kSecondLesson = "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b02";
inline const std::string kRecordLesson = "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b04";

class FakeCourse : public lessons::INewbieCourse {
  public:
    void CompleteLesson(const std::string& lessonId) override { completed.push_back(lessonId); }
    std::string GetNextLessonID(const std::string& lessonId) override {
        asked.push_back(lessonId);
        return next;
    }
    void EnterLesson(const std::string& lessonId) override { entered.push_back(lessonId); }
    bool InstantiatePanel(const std::string& lessonId, engine::Transform&,
                          std::function<void()> onClick) override {
        panels.push_back(lessonId);
        panelClick = std::move(onClick);
        return true;
    }

    std::vector<std::string> completed, asked, entered, panels;
    std::function<void()> panelClick;
    std::string next;
};

class FakeInteractiveCourse : public lessons::IInteractiveCourse {
  public:
    void OnInteractiveMsg(const std::string& json) override { messages.push_back(json); }
    std::vector<std::string> messages;
};

class LessonFixture : public ::testing::Test {
  protected:
    // The lobby, with the lessons seeded.
    void StartApp(int width, int height);
    // The lesson opened on a new creation screen; its runner built and started.
    void OpenLesson(const std::string& lessonId);
    // The same for a guided step of the interactive course.
    void OpenInteractiveLesson(const std::string& lessonId);
    GameController* controller() const;
    // Frames until the creation screen is gone and the lobby's list is shown again.
    bool BackInLobby();
    lessons::GuideMask* mask() const;

    // Plays the current step as the mask shows it; false when nothing showed
    // what to do in time.
    bool PlayStep();
    // Steps until the runner has no steps left; the number of steps played.
    int PlayToEnd(int maxSteps = 20);
    // The spots on the mask now, in the order they were made.
    std::vector<engine::GameObject*> Spots() const;
    // Frames, with the wall clock moving along, until done; false if not within maxFrames.
    bool Until(const std::function<bool()>& done, int maxFrames = 1000);
    // Drags by the pointer from one screen point to another, as the editor takes a drag.
    void Drag(glm::vec2 from, glm::vec2 to);

    fixtures::TempDir data;
    engine::test::Harness h;
    FakeCourse course;
    FakeInteractiveCourse interactiveCourse;
    std::shared_ptr<lessons::NewbieLesson> runner;
    std::shared_ptr<lessons::InteractiveLesson> interactiveRunner;
    std::string buildError;  // the GuideFileError of a lesson that did not build
};

}  // namespace lesson_test
