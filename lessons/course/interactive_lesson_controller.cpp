/*
 * Runs a lesson step by step, from its description to its end. Start checks and stores the steps
 * and hooks the video player's messages, then StepStart passes the current step to the player or
 * opens a guided project in the IDE scene. The player's answers arrive in OnInteractiveMsg, and
 * StepFinish moves on to the next step or reports the end. The lesson id, step list, current step
 * and event callbacks are shared by all of this, so Start must have succeeded before a message can
 * be handled.
 */
#include "lessons/course/interactive_lesson_controller.h"

#include <filesystem>

#include "dressup/actor_dress_up_manager.h"
#include "engine/core/log.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/screen_tool.h"
#include "framework/native/native_tool.h"
#include "framework/native/pc_tool.h"
#include "lessons/course/course_alerts.h"
#include "lessons/course/lesson_files.h"
#include "lessons/runners/start_lesson.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"

namespace lessons {

using nlohmann::json;
using nlohmann::ordered_json;
using Zorvat::Common::SceneManager;

std::string StartVideoMsg(const std::string& videoConfigPath) {
    ordered_json msg;
    msg["code"] = static_cast<int>(InteractiveMsgCode::START_VIDEO);
    // Indexing a null value turns it into an object, so the nesting needs no set-up; the text has
    // the shape {"code":N,"data":{"videoConfigPath":"..."}}.
    msg["data"]["videoConfigPath"] = videoConfigPath;
    return msg.dump();
}

std::string TabletMsg(bool isTablet) {
    ordered_json msg;
    msg["code"] = static_cast<int>(InteractiveMsgCode::IS_TABLET);
    msg["data"]["isTablet"] = isTablet;
    return msg.dump();
}

std::string StepFinishMsg() {
    ordered_json msg;
    msg["code"] = static_cast<int>(InteractiveMsgCode::STEP_FINISH);
    return msg.dump();
}

void InteractiveLessonController::StartGuidedStep(const std::string& projectId,
                                                  IInteractiveCourse& course) {
    BuildInteractiveLesson(projectId, course)->Start();
}

// The lookup reads descriptions at the time of the call, so it may be set after construction;
// until then every lesson is answered with nullopt. The lambda keeps this, so the controller must
// stay at its address while downloads_ can call it.
InteractiveLessonController::InteractiveLessonController()
    : downloads_(
          std::make_unique<InteractiveLessonDownloadController>([this](const std::string& id) {
              return descriptions ? descriptions(id) : std::nullopt;
          })) {}

// Throws when the lesson or step cannot be used. The members are assigned only after the checks,
// so a refused start leaves the previous lesson's state as it was.
void InteractiveLessonController::Start(const std::string& id, int step, InteractiveLessonEvt evt) {
    if (!IsPlainName(id)) throw std::runtime_error("the lesson id \"" + id + "\" is no plain name");
    const json description = LoadDescription(descriptions, id);
    const json links = description.value("linkList", json::array());
    if (!links.is_array() || links.empty())
        throw std::runtime_error("the lesson " + id + " has no steps");
    json steps;
    // Each object in the list overwrites steps, so the last one decides: of two links, the second
    // one's stepList is used, even when it is empty. Entries that are not objects are skipped.
    for (const json& link : links) {
        if (link.is_object())
            steps = link.value("normalDetail", json::object()).value("stepList", json::array());
    }
    // Steps count from 0: a lesson of three accepts 0 to 2.
    if (!steps.is_array() || step < 0 || step >= static_cast<int>(steps.size()))
        throw std::runtime_error("the lesson " + id + " has no step " + std::to_string(step));
    lessonId = id;
    stepList = std::move(steps);
    currentStep = step;
    lessonEvt = std::move(evt);
    // Installed before the first step starts, so an early answer finds its handler. It keeps this,
    // so the controller must outlive the hook.
    NativeTool::GetInstance()->onInteractiveVideoMsg = [this](const std::string& msg) {
        OnInteractiveMsg(msg);
    };
    StepStart(stepList[currentStep]);
}

void InteractiveLessonController::StepStart(const json& step) {
    const int type = StepTypeOf(step);
    if (type == static_cast<int>(StepType::INTERACTIVE_VIDEO))
        VideoStep(step);
    else if (type == static_cast<int>(StepType::FF))
        FFStep(step);
    else
        engine::Log::Error("Step {} of lesson {} is of no known kind", currentStep, lessonId);
}

void InteractiveLessonController::VideoStep(const json& step) {
    const json* detail = StepDetail(step);
    const std::string material =
        detail ? detail->value("materialName", std::string()) : std::string();
    if (!IsPlainName(material)) {
        Fail("the video of step " + std::to_string(currentStep) + " has no plain file name");
        return;
    }
    const std::string path = PathHelper::InteractiveLessonPath() + lessonId + "/" + material;
    NativeTool* tool = NativeTool::GetInstance();
    // With no native side, or with PCTool as that side, the video is not sent. An alert with a
    // single button takes its place, and confirming it counts as finishing the step, so the lesson
    // can go on.
    if (!tool->native || dynamic_cast<PCTool*>(tool->native.get())) {
        ShowCourseAlert(NO_VIDEO_PLAYER, [this] { StepFinish(); });
        return;
    }
    tool->native->SendInteractiveVideoMsg(StartVideoMsg(path));
}

void InteractiveLessonController::FFStep(const json& step) {
    const std::string projectId = step.value("id", std::string());
    // The handler is in place before InitData is called, because the callback given there starts
    // the scene load that the handler waits for.
    SceneManager::GetInstance()->onSceneLoadDone = [this, projectId] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        OpenGuidedStep(projectId);
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
}

// Runs once the IDE scene is loaded. A project that does not open, a missing runner and an
// exception from the runner all end in the same handler, which leads back to the lobby.
void InteractiveLessonController::OpenGuidedStep(const std::string& projectId) {
    try {
        if (!Zorvat::Common::QupManager::Instance().LoadNewbieProject(projectId))
            throw std::runtime_error("its project does not open");
        if (!startRunner) throw std::runtime_error("no lesson runner is installed");
        startRunner(projectId, *this);
    } catch (const std::exception& error) {
        engine::Log::Error("The guided step {} cannot be started: {}", projectId, error.what());
        // Copied so that the report still goes to this lesson's listener if lessonEvt is replaced
        // before the lobby is loaded.
        std::function<void(const std::string&)> onError = lessonEvt.onError;
        // The alert waits for the lobby because it is placed on the current scene's interface
        // root; shown now, it would go away with the IDE scene.
        SceneManager::GetInstance()->onSceneLoadDone = [onError] {
            SceneManager::GetInstance()->onSceneLoadDone = nullptr;
            ShowCourseAlert("这一步暂时打不开，请稍后再试", nullptr);
            if (onError) onError("guided step");
        };
        SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
        return;
    }
    // Reached only when the runner has started, so a failed step leaves the music as it was.
    if (BGMController* music = BGMController::instance()) music->EnterRunning();
}

void InteractiveLessonController::OnInteractiveMsg(const std::string& msg) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is no object and so fails the check below like any other unusable message.
    const json parsed = json::parse(msg, nullptr, false);
    int code = 0;
    try {
        // The key must be known to exist before it is read, since indexing a constant JSON object
        // with a missing key is undefined behaviour.
        if (!parsed.is_object() || !parsed.contains("code"))
            throw std::runtime_error("it has no code");
        code = ReadInteger(parsed["code"], "its code");
    } catch (const std::runtime_error& error) {
        engine::Log::Error("A message of the video player does not read ({}): {}", error.what(),
                           msg);
        return;
    }
    switch (static_cast<InteractiveMsgCode>(code)) {
        case InteractiveMsgCode::STEP_CANCEL:
            if (lessonEvt.onCancel) lessonEvt.onCancel();
            break;
        case InteractiveMsgCode::STEP_ERROR:
            StepError(parsed);
            break;
        case InteractiveMsgCode::STEP_FINISH:
            StepFinish();
            break;
        // Codes without a case here are ignored without a log entry.
        default:
            break;
    }
}

void InteractiveLessonController::StepFinish() {
    // In a lesson of three, finishing step 0 makes this 1, reports onStepFinish(0) and starts step
    // 1. Finishing step 2 makes it 3, and then only onFinish is called: the last step gets no
    // onStepFinish.
    ++currentStep;
    if (currentStep < static_cast<int>(stepList.size())) {
        if (lessonEvt.onStepFinish) lessonEvt.onStepFinish(currentStep - 1);
        StepStart(stepList[currentStep]);
        return;
    }
    if (lessonEvt.onFinish) lessonEvt.onFinish();
}

void InteractiveLessonController::StepError(const json& data) {
    const json* error = nullptr;
    if (auto found = data.find("data"); found != data.end() && found->is_object()) {
        if (auto code = found->find("errorCode"); code != found->end()) error = &*code;
    }
    // A string is taken as it stands because dump would put quotes around it; any other value is
    // written as JSON, so the number 404 becomes "404". A message without a code reports an empty
    // string.
    const std::string errorCode = !error               ? ""
                                  : error->is_string() ? error->get<std::string>()
                                                       : error->dump();
    engine::Log::Error("互动课程步骤错误:{}", errorCode);
    if (lessonEvt.onError) lessonEvt.onError(errorCode);
}

void InteractiveLessonController::Fail(const std::string& why) {
    engine::Log::Error("Lesson {}: {}", lessonId, why);
    if (lessonEvt.onError) lessonEvt.onError(why);
}

void InteractiveLessonController::SendTabletMsg() {
    NativeTool* tool = NativeTool::GetInstance();
    if (tool->native) tool->native->SendInteractiveVideoMsg(TabletMsg(ScreenTool::IsTablet()));
}

bool InteractiveLessonController::LessonAssetExists(const std::string& lessonId) {
    if (!IsPlainName(lessonId)) return false;
    std::error_code ec;
    // With the error code argument, a missing or unreadable path gives false instead of an
    // exception. Only the folder is tested, so true does not mean that its files are complete.
    return std::filesystem::is_directory(PathHelper::InteractiveLessonPath() + lessonId, ec);
}

}  // namespace lessons
