/*
 * Runs the beginner course: reads its list, opens lessons and moves their states from locked to
 * completed. The vector lessons gives the order and lessonDic the records; Init replaces both
 * together, so an id taken from one is found in the other. Entering is asynchronous: EnterLesson
 * has the dress-up data prepared, the creation scene loads, and the load handler calls OpenLesson,
 * which starts the runner or goes back to the lobby. The runner receives this object as
 * INewbieCourse, through which completion is recorded and the list file rewritten.
 */
#include "lessons/course/newbie_lesson_manager.h"

#include <algorithm>
#include <stdexcept>

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_tables.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/scene_manager.h"
#include "lessons/course/course_alerts.h"
#include "lessons/course/newbie_present_manager.h"
#include "lessons/runners/start_lesson.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"

namespace lessons {

using Zorvat::Common::SceneManager;

namespace {

// Reading and writing both take the path from here, so the states written after a completion are
// the ones the next Init reads.
std::string ListPath() {
    return PathHelper::NewbieLessonProjectRootPath() + "/" +
           NewbieLessonManager::NEWBIE_LESSON_PROJECT_LIST;
}

}  // namespace

void NewbieLessonManager::StartNewbieLesson(const std::string& lessonId, INewbieCourse& course) {
    BuildNewbieLesson(lessonId, course)->Start();
}

bool NewbieLessonManager::Init() {
    // Both containers are emptied before reading, so every early return below leaves an empty
    // course, not the previous one.
    lessons.clear();
    lessonDic.clear();
    std::vector<LessonInfo> read;
    try {
        read = LoadLessonsConfig();
    } catch (const std::runtime_error& error) {
        engine::Log::Error("The beginner course cannot be read: {}", error.what());
        return false;
    }
    // The file's own order does not matter unless two lessons share an index; the stable sort then
    // keeps them as listed.
    std::stable_sort(read.begin(), read.end(),
                     [](const LessonInfo& a, const LessonInfo& b) { return a.index < b.index; });
    // The result is built in locals and moved into the members after the last check, so a bad
    // entry halfway through the list leaves no partial course.
    std::map<std::string, LessonInfo> byId;
    std::vector<std::string> order;
    for (LessonInfo& lesson : read) {
        const char* wrong = !IsPlainName(lesson.lessonId) ? "is no plain name"
                            : byId.count(lesson.lessonId) ? "is listed twice"
                                                          : nullptr;
        if (wrong) {
            engine::Log::Error("The beginner course cannot be read: the lesson \"{}\" {}",
                               lesson.lessonId, wrong);
            return false;
        }
        // The id is copied before the record is moved into the map on the next line, which leaves
        // lesson in a moved-from state.
        order.push_back(lesson.lessonId);
        byId.emplace(lesson.lessonId, std::move(lesson));
    }
    lessons = std::move(order);
    lessonDic = std::move(byId);
    return true;
}

std::vector<LessonInfo> NewbieLessonManager::LoadLessonsConfig() const {
    std::optional<std::string> text = engine::ReadTextFile(ListPath());
    if (!text) throw std::runtime_error("missing " + ListPath());
    return ParseLessonList(*text);
}

LessonInfo* NewbieLessonManager::GetLesson(const std::string& lessonId) {
    if (lessonId.empty()) return nullptr;
    auto found = lessonDic.find(lessonId);
    return found == lessonDic.end() ? nullptr : &found->second;
}

int NewbieLessonManager::GetNextLessonIndex(const std::string& lessonId) {
    LessonInfo* lesson = GetLesson(lessonId);
    if (!lesson) {
        engine::Log::Error("当前课程不存在:{}", lessonId);
        return -1;
    }
    // The index plus one is used as a position in lessons. With four lessons, index 1 gives 2,
    // while index 3 gives 4, which is out of range, so finishing the last lesson logs an error and
    // returns -1.
    const int next = lesson->index + 1;
    if (next >= 0 && next < static_cast<int>(lessons.size())) return next;
    engine::Log::Error("当前索引无效:{}", next);
    return -1;
}

std::string NewbieLessonManager::GetNextLessonID(const std::string& lessonId) {
    const int next = GetNextLessonIndex(lessonId);
    return next < 0 ? std::string() : lessons[next];
}

void NewbieLessonManager::CompleteLesson(const std::string& lessonId) {
    LessonInfo* lesson = GetLesson(lessonId);
    if (!lesson || lesson->lessonId != lessonId) {
        engine::Log::Error("当前课程不存在或者课程id错误:{}", lessonId);
        return;
    }
    lesson->lessonState = LessonState::Completed;
    // Only the first group of awards is granted. Each item has its own try block, so one that
    // fails is logged and the rest are still unlocked, and the completion itself is still written.
    if (!lesson->awards.empty()) {
        for (const std::string& item : lesson->awards.front()) {
            try {
                DressUpItemManager::Instance().SetLockState(item);
            } catch (const std::exception& error) {  // the tables cannot be read
                engine::Log::Error("The reward {} of lesson {} is not granted: {}", item, lessonId,
                                   error.what());
            }
        }
    }
    const int next = GetNextLessonIndex(lessonId);
    if (next >= 0) {
        LessonInfo& following = lessonDic.at(lessons[next]);
        // Only a Locked lesson changes. When an earlier lesson is replayed, the one after it may
        // already be Completed and must keep that state.
        if (following.lessonState == LessonState::Locked)
            following.lessonState = LessonState::Unlocked;
    }
    UpdateLessonsState();
}

bool NewbieLessonManager::UpdateLessonsState() {
    std::vector<LessonInfo> ordered;
    // Walks lessons and not the map, because the map iterates in id order and the file is to keep
    // the course order.
    for (const std::string& id : lessons) ordered.push_back(lessonDic.at(id));
    return engine::WriteFileAtomically(ListPath(), LessonListText(ordered));
}

void NewbieLessonManager::EnterLesson(const std::string& lessonId) {
    if (entering_) return;
    if (!GetLesson(lessonId)) {
        engine::Log::Error("当前课程不存在:{}", lessonId);
        return;
    }
    entering_ = true;
    // The handler is installed before the scene is requested, so it is in place when loading ends.
    // The flag set above stays set until then, which is what makes repeated calls return early.
    SceneManager::GetInstance()->onSceneLoadDone = [lessonId] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        NewbieLessonManager& course = Instance();
        course.entering_ = false;
        course.OpenLesson(lessonId);
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
}

// A project that does not open, an empty startRunner and an exception from the runner all end in
// the same place, the lobby with an alert.
void NewbieLessonManager::OpenLesson(const std::string& lessonId) {
    bool opened = false;
    try {
        opened = Zorvat::Common::QupManager::Instance().LoadNewbieProject(lessonId);
        if (opened) {
            if (!startRunner) throw std::runtime_error("no lesson runner is installed");
            startRunner(lessonId, *this);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("The lesson {} cannot be started: {}", lessonId, error.what());
        opened = false;
    }
    if (!opened) {
        BackToLobbyWithAlert();
        return;
    }
    // Set only after the runner has started, so a failed attempt leaves the previous value; code
    // run during the start does not yet see the new id here.
    currentLessonId = lessonId;
    if (BGMController* music = BGMController::instance()) music->EnterRunning();
}

void NewbieLessonManager::BackToLobbyWithAlert() {
    // The alert waits for the load handler so that it appears in the lobby and not in the scene
    // being left.
    SceneManager::GetInstance()->onSceneLoadDone = [] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        ShowCourseAlert(LESSON_OPEN_FAILED, nullptr);
    };
    SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
}

bool NewbieLessonManager::InstantiatePanel(const std::string& lessonId, engine::Transform& parent,
                                           std::function<void()> onClick) {
    return NewbiePresentManager::GetInstance()->InstantiatePanel(lessonId, &parent,
                                                                 std::move(onClick)) != nullptr;
}

}  // namespace lessons
