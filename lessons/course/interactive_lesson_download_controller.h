#pragma once
// Fetches the files of an interactive lesson before it can be played. The
// resources of the lesson's description are downloaded one after the other
// into the temporary folder <lesson>_temp/, the archives of guided steps are
// unpacked there as they arrive, and when all are in, the temporary folder
// takes the lesson folder's place: the lesson folder exists only for a
// complete lesson. Resource addresses are paths on the lesson server of the
// deployment settings; without one nothing is fetched.
//
// It asks before using mobile data, refuses without a network, shows a
// progress alert whose close cancels, and follows network changes: mobile
// data pauses the transfer until the child agrees, a lost network ends it.
// Transfers run on the shared downloader's threads; the rest on the main
// thread.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ref.h"
#include "framework/native/native_base.h"
#include "framework/ui/k_alert.h"
#include "lessons/course/lesson_description.h"

namespace lessons {

class InteractiveLessonDownloadController {
  public:
    static constexpr const char* NO_NETWORK = "没有网络!";
    static constexpr const char* DOWNLOAD_FAILED = "下载失败!";
    static constexpr const char* NO_LESSON_SERVER = "现在无法连接课程服务器，请稍后再试";
    // {0}: megabytes still to fetch.
    static constexpr const char* MOBILE_DATA_QUESTION =
        "当前是移动网络,是否要继续下载{0}m大小的文件?";

    int allSize = 0;       // kilobytes, all resources
    int downloadSize = 0;  // kilobytes arrived
    int downloadIndex = 0;
    nlohmann::json resourceList = nlohmann::json::array();
    nlohmann::json stepList = nlohmann::json::array();
    nlohmann::json currentStep;
    nlohmann::json currentStepAssets;
    std::function<void(bool)> onFinish;
    std::string currentDownloadId;  // empty when no transfer runs
    std::string lessonPath;
    std::string saveFolder;
    bool hasWarn = false;  // the child accepted mobile data once in this run
    engine::Ref<KProgressAlert> progressSpineAlert;
    NetworkStatus currentStatus = NetworkStatus::NotReachable;

    // Listens to the bridge's network changes for as long as it lives.
    explicit InteractiveLessonDownloadController(DescriptionSource descriptions);
    ~InteractiveLessonDownloadController();
    InteractiveLessonDownloadController(const InteractiveLessonDownloadController&) = delete;
    InteractiveLessonDownloadController& operator=(const InteractiveLessonDownloadController&) =
        delete;

    // onFinish(true) once the lesson folder is complete, onFinish(false) when
    // the download ended without it (the child has been told why). A missing
    // or damaged description, or a lesson id that is no plain name, throws
    // std::runtime_error before anything is shown.
    void StartLoad(const std::string& lessonId, std::function<void(bool)> onFinish);
    float progress() const { return allSize > 0 ? float(downloadSize) / float(allSize) : 0.0f; }
    bool busy() const { return static_cast<bool>(onFinish); }

    void OnNetworkChange(NetworkStatus status);

  private:
    void CheckNetwork();
    void StartDownload();
    void DoDownload();
    bool SetStepByPath(const std::string& path);
    void StartDeCompress(const std::string& savePath);
    void UpdateProgress();
    void CreateProgress();
    void ShowMsgBox(const std::string& msg, std::function<void()> confirm,
                    std::function<void()> cancel);
    // Cancels the transfer, closes the progress, tells the caller false.
    void downLoadFail();
    void Clear();
    // The transfer's outcome; ignored when it belongs to no current download.
    void OnTransferEnd(const std::string& id, bool ok, int size, bool unpack,
                       const std::string& savePath);
    // MOBILE_DATA_QUESTION with the megabytes still to come.
    std::string MobileDataQuestion() const;

    DescriptionSource descriptions_;
    uint64_t listener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The address of a resource on the lesson server: a path beginning with "/"
// on the server, or an address on the server itself. None for anything else
// and while no server is set.
std::optional<std::string> LessonResourceUrl(const std::string& server, const std::string& url);

}  // namespace lessons
