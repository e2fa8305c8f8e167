#pragma once
// Plays an interactive lesson step by step. Video steps are handed to the
// host's video player, which answers through the bridge; guided steps open a
// lesson project on the creation screen and play it with the guided-step
// runner, whose end comes back as the player's "step finished". The caller
// hears of step ends, the lesson's end, cancellation and errors through its
// callbacks. Main thread only.
//
// Without a host (the desktop) there is no video player: a video step says so
// in a short message and counts as watched once the child confirms.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/app_event.h"
#include "framework/core/singleton.h"
#include "lessons/course/interactive_lesson_download_controller.h"
#include "lessons/course/lesson_description.h"
#include "lessons/runners/lesson_course.h"

namespace lessons {

enum class InteractiveMsgCode {
    START_VIDEO = 101,
    CLOSE_VIDEO = 102,
    IS_TABLET = 103,
    STEP_FINISH = 201,
    STEP_ERROR = 202,
    STEP_CANCEL = 203,
};

struct InteractiveLessonEvt {
    std::function<void()> onFinish;
    std::function<void(int)> onStepFinish;  // the step just finished, while more follow
    std::function<void()> onCancel;
    std::function<void(const std::string&)> onError;
};

struct InteractiveLessonProgressArgs {
    std::string lessonId;
    float progress = 0.0f;
};
struct InteractiveLessonSelectedArgs {
    int index = 0;  // the lesson to select
};
class InteractiveLessonProgress : public Event<InteractiveLessonProgressArgs> {};
class InteractiveLessonSelected : public Event<InteractiveLessonSelectedArgs> {};

// The interactive course's events, for the whole run.
class EventHandler : public Zorvat::Common::SingletonWithoutMono<EventHandler> {
  public:
    static EventHandler& GetInstance() { return Instance(); }
    InteractiveLessonProgress lessonProgress;
    InteractiveLessonSelected lessonSelected;

  private:
    friend class Zorvat::Common::SingletonWithoutMono<EventHandler>;
    EventHandler() = default;
};

// The message texts, compact, keys in this order.
std::string StartVideoMsg(const std::string& videoConfigPath);
std::string TabletMsg(bool isTablet);
std::string StepFinishMsg();

class InteractiveLessonController
    : public IInteractiveCourse,
      public Zorvat::Common::SingletonWithoutMono<InteractiveLessonController> {
  public:
    static constexpr const char* NO_VIDEO_PLAYER = "视频课请在平板上观看，这一步先跳过吧";

    // Builds and starts the guided-step runner of a lesson project that is
    // open on the creation screen; a broken guide file throws. The guided-step
    // runner unless replaced.
    using RunnerStart =
        std::function<void(const std::string& projectId, IInteractiveCourse& course)>;
    RunnerStart startRunner = StartGuidedStep;
    static void StartGuidedStep(const std::string& projectId, IInteractiveCourse& course);
    // Where descriptions are read; the packaged assets unless replaced.
    DescriptionSource descriptions = PackagedDescriptions();

    nlohmann::json stepList = nlohmann::json::array();
    int currentStep = 0;
    std::string lessonId;
    InteractiveLessonEvt lessonEvt;
    InteractiveLessonDownloadController& downLoadController() { return *downloads_; }

    // Plays lessonId from step. A missing or damaged description, a lesson id
    // that is no plain name or a step index outside the lesson throws
    // std::runtime_error and nothing starts.
    void Start(const std::string& lessonId, int step, InteractiveLessonEvt lessonEvt);
    // A message of the host's player (or of the guided-step runner). Messages
    // that do not read are logged and ignored.
    void OnInteractiveMsg(const std::string& msg) override;
    static bool LessonAssetExists(const std::string& lessonId);
    void StartDownload(const std::string& lessonId, std::function<void(bool)> onFinish) {
        downloads_->StartLoad(lessonId, std::move(onFinish));
    }
    void SendTabletMsg();

  private:
    friend class Zorvat::Common::SingletonWithoutMono<InteractiveLessonController>;
    InteractiveLessonController();
    void StepStart(const nlohmann::json& step);
    void VideoStep(const nlohmann::json& step);
    void FFStep(const nlohmann::json& step);
    void OpenGuidedStep(const std::string& projectId);
    void StepFinish();
    void StepError(const nlohmann::json& data);
    void Fail(const std::string& why);

    std::unique_ptr<InteractiveLessonDownloadController> downloads_;
};

}  // namespace lessons
