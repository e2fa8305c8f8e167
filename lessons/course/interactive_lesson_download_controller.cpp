/*
 * StartLoad checks the whole description first, then hands over to CheckNetwork, which starts the
 * fetching or asks first. From there StartDownload drives a loop made of callbacks: it starts one
 * transfer through DoDownload, OnTransferEnd books the size, and StartDownload runs again, after
 * StartDeCompress for an archive, until downloadIndex reaches the end of resourceList. A failure
 * goes through downLoadFail, mostly once its message is answered, while success ends in
 * StartDownload itself; both take onFinish out before Clear wipes the run's state.
 * currentDownloadId ties a callback to the transfer it belongs to.
 */
#include "lessons/course/interactive_lesson_download_controller.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "framework/native/native_tool.h"
#include "framework/network/deployment_settings.h"
#include "framework/network/download_tool.h"
#include "lessons/course/course_alerts.h"
#include "lessons/course/lesson_files.h"
#include "projects/path_helper.h"
#include "projects/zip_tool.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace lessons {

namespace {

// A missing bridge counts as no network, so the caller takes its no-network path.
NetworkStatus AskNetwork() {
    NativeTool* tool = NativeTool::GetInstance();
    return tool && tool->native ? tool->native->GetNetworkStatus() : NetworkStatus::NotReachable;
}

// A missing key and a value that is no text both give an empty string, which IsPlainName and
// LessonResourceUrl then refuse.
std::string TextOf(const json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// With server S, "/a.zip" becomes S + "/a.zip" and S + "/a.zip" passes unchanged. "//x/a.zip" is
// refused because two slashes introduce another host. The prefix is compared with its closing "/",
// so a longer host name that merely begins like S does not match.
std::optional<std::string> LessonResourceUrl(const std::string& server, const std::string& url) {
    if (server.empty()) return std::nullopt;
    if (url.size() > 1 && url[0] == '/' && url[1] != '/') return server + url;
    if (url.rfind(server + "/", 0) == 0) return url;
    return std::nullopt;
}

InteractiveLessonDownloadController::InteractiveLessonDownloadController(
    DescriptionSource descriptions)
    : descriptions_(std::move(descriptions)) {
    // The listener keeps only a weak reference: once alive_ is destroyed the lock fails and the
    // controller is not touched.
    std::weak_ptr<bool> alive = alive_;
    listener_ = NativeTool::GetInstance()->onNetworkChange.Add([this, alive](NetworkStatus status) {
        if (alive.lock()) OnNetworkChange(status);
    });
}

InteractiveLessonDownloadController::~InteractiveLessonDownloadController() {
    *alive_ = false;
    if (!currentDownloadId.empty()) DownloadTool::Instance().Cancel(currentDownloadId);
}

void InteractiveLessonDownloadController::StartLoad(const std::string& lessonId,
                                                    std::function<void(bool)> finish) {
    // The id becomes part of folder paths that are deleted and recreated below, so it must not
    // lead out of the lessons' folder.
    if (!IsPlainName(lessonId))
        throw std::runtime_error("the lesson id \"" + lessonId + "\" is no plain name");
    const json description = LoadDescription(descriptions_, lessonId);
    json resources = description.value("resourceList", json::array());
    const json links = description.value("linkList", json::array());
    if (!resources.is_array() || !links.is_array() || links.empty() || !links[0].is_object())
        throw std::runtime_error("the description of lesson " + lessonId + " is damaged");
    json steps = links[0].value("normalDetail", json::object()).value("stepList", json::array());
    if (!steps.is_array())
        throw std::runtime_error("the steps of lesson " + lessonId + " are damaged");
    // Sizes are summed before any state changes. A resource without a size counts as 0, and an
    // unreadable size throws here rather than in the middle of the download.
    int total = 0;
    for (const json& resource : resources) {
        if (!resource.is_object())
            throw std::runtime_error("a resource of lesson " + lessonId + " is damaged");
        total += ReadInteger(resource.value("size", json(0)), "a resource's size");
    }

    // From here on the previous run is given up. The checks above come first so that a description
    // they reject leaves a running download as it was.
    Clear();
    onFinish = std::move(finish);
    lessonPath = PathHelper::InteractiveLessonPath() + lessonId;
    saveFolder = lessonPath + "_temp/";
    // Leftovers of an earlier attempt must go, because the whole folder later becomes the lesson
    // folder.
    std::error_code ec;
    fs::remove_all(saveFolder, ec);
    fs::create_directories(saveFolder, ec);
    resourceList = std::move(resources);
    stepList = std::move(steps);
    allSize = total;
    if (DeploymentSettings::Current().lessonServer.empty()) {
        engine::Log::Info("No lesson server is set; lesson {} is not downloaded", lessonId);
        ShowMsgBox(
            NO_LESSON_SERVER, [this] { downLoadFail(); }, [this] { downLoadFail(); });
        return;
    }
    CheckNetwork();
}

// Sizes are in kilobytes and the division drops the remainder: with allSize 5000 and downloadSize
// 1000 the question names 3 megabytes.
std::string InteractiveLessonDownloadController::MobileDataQuestion() const {
    std::string question = MOBILE_DATA_QUESTION;
    question.replace(question.find("{0}"), 3, std::to_string((allSize - downloadSize) / 1024));
    return question;
}

void InteractiveLessonDownloadController::CheckNetwork() {
    // Remembered so that OnNetworkChange can tell a real change from a repeated report.
    currentStatus = AskNetwork();
    switch (currentStatus) {
        case NetworkStatus::WWAN: {
            ShowMsgBox(
                MobileDataQuestion(),
                [this] {
                    // Set before the transfer starts, so a later switch to mobile data does not
                    // pause it and ask again.
                    hasWarn = true;
                    StartDownload();
                },
                [this] { downLoadFail(); });
            break;
        }
        case NetworkStatus::NotReachable:
            ShowMsgBox(
                NO_NETWORK, [this] { downLoadFail(); }, [this] { downLoadFail(); });
            break;
        default:
            StartDownload();
    }
}

// Entered once per resource and once more at the end: with two resources it starts index 0, then
// index 1, and finishes when downloadIndex is 2. An empty resource list finishes at once.
void InteractiveLessonDownloadController::StartDownload() {
    UpdateProgress();
    if (downloadIndex >= static_cast<int>(resourceList.size())) {
        // Clear empties onFinish, so the callback is moved out first. lessonPath and saveFolder
        // survive Clear and are still needed for the rename.
        std::function<void(bool)> finish = std::move(onFinish);
        Clear();
        std::error_code ec;
        // A folder cannot be renamed onto one that still has content, so the old lesson folder
        // goes first. The rename then overwrites ec, which therefore tells whether the new folder
        // is in place.
        fs::remove_all(lessonPath, ec);
        fs::rename(saveFolder, lessonPath, ec);
        if (ec) {
            engine::Log::Error("The lesson folder {} cannot be put in place: {}", lessonPath,
                               ec.message());
            // No callbacks are passed because the caller is told directly below.
            ShowMsgBox(DOWNLOAD_FAILED, nullptr, nullptr);
        }
        if (finish) finish(!ec);
        return;
    }
    DoDownload();
    ++downloadIndex;
}

void InteractiveLessonDownloadController::DoDownload() {
    const json& asset = resourceList[downloadIndex];
    const std::string path = TextOf(asset, "path");
    // Without a matching step the name stays empty, and the IsPlainName check below turns that
    // into a failed download.
    const std::string material =
        SetStepByPath(path) ? TextOf(currentStepAssets, "materialName") : "";
    std::optional<std::string> url =
        LessonResourceUrl(DeploymentSettings::Current().lessonServer, TextOf(asset, "url"));
    if (!IsPlainName(material) || !url) {
        engine::Log::Error("The resource \"{}\" of the lesson cannot be fetched: {}", path,
                           !IsPlainName(material) ? "its file name is no plain name"
                                                  : "its address is not on the lesson server");
        ShowMsgBox(
            DOWNLOAD_FAILED, [this] { downLoadFail(); }, [this] { downLoadFail(); });
        return;
    }
    const std::string savePath = saveFolder + material;
    const int size = ReadInteger(asset.value("size", json(0)), "a resource's size");
    // Only archives of guided steps are unpacked; a video stays in the folder under its own name.
    // Size and this flag travel with the callback, so the outcome does not depend on currentStep.
    const bool unpack = StepTypeOf(currentStep) == static_cast<int>(StepType::FF);
    std::weak_ptr<bool> alive = alive_;
    // The id is known only when StartDownload returns, after the callback has been built, so both
    // share a string that is filled in afterwards.
    auto id = std::make_shared<std::string>();
    *id = DownloadTool::Instance().StartDownload(
        *url, savePath, [this, alive, id, size, unpack, savePath](bool ok) {
            if (alive.lock()) OnTransferEnd(*id, ok, size, unpack, savePath);
        });
    currentDownloadId = *id;
}

void InteractiveLessonDownloadController::OnTransferEnd(const std::string& id, bool ok, int size,
                                                        bool unpack, const std::string& savePath) {
    if (id != currentDownloadId) return;  // a download given up meanwhile
    // Cleared before anything else, so that a network change during a message or while unpacking
    // finds no transfer to pause or cancel.
    currentDownloadId.clear();
    if (!ok) {
        ShowMsgBox(
            AskNetwork() == NetworkStatus::NotReachable ? NO_NETWORK : DOWNLOAD_FAILED,
            [this] { downLoadFail(); }, [this] { downLoadFail(); });
        return;
    }
    // Progress moves by the size the description states, not by bytes received: 1024 of 4096 gives
    // 0.25.
    downloadSize += size;
    if (unpack)
        StartDeCompress(savePath);
    else
        StartDownload();
}

// Finds the step a resource belongs to by comparing its path with the one in each step's detail.
// The loop runs to the end, so the last match wins if several steps share a path.
bool InteractiveLessonDownloadController::SetStepByPath(const std::string& path) {
    currentStep = json();
    currentStepAssets = json();
    for (const json& step : stepList) {
        const json* detail = StepDetail(step);
        if (detail && TextOf(*detail, "path") == path) {
            currentStep = step;
            currentStepAssets = *detail;
        }
    }
    if (currentStep.is_null()) engine::Log::Error("没有匹配的步骤:{}", path);
    return !currentStep.is_null();
}

void InteractiveLessonDownloadController::StartDeCompress(const std::string& savePath) {
    // The archive is read into memory and deleted before unpacking, so it does not end up in the
    // finished lesson folder.
    std::optional<std::vector<uint8_t>> bytes = engine::ReadFile(savePath);
    std::error_code ec;
    fs::remove(savePath, ec);
    // The unpacker refuses entries that are links, absolute or climb out, so
    // nothing lands outside the temporary folder.
    if (!bytes || !ZipTool::Unpack(*bytes, saveFolder)) {
        ShowMsgBox(
            DOWNLOAD_FAILED, [this] { downLoadFail(); }, [this] { downLoadFail(); });
        return;
    }
    StartDownload();
}

void InteractiveLessonDownloadController::UpdateProgress() {
    if (!progressSpineAlert) CreateProgress();
    // Checked again because no alert may have been created; the download then goes on without one.
    if (progressSpineAlert) progressSpineAlert->SetProgress(progress());
}

void InteractiveLessonDownloadController::CreateProgress() {
    progressSpineAlert = ShowProgressAlert([this] {
        // Dropped before downLoadFail, whose Clear would otherwise close the alert a second time.
        progressSpineAlert = nullptr;  // the alert closes itself
        downLoadFail();
    });
}

void InteractiveLessonDownloadController::ShowMsgBox(const std::string& msg,
                                                     std::function<void()> confirm,
                                                     std::function<void()> cancel) {
    // With no screen the cancel action runs at once, so an unanswerable question counts as refused
    // and the caller still gets its result.
    if (!ShowCourseAlert(msg, confirm, cancel)) {
        engine::Log::Error("{} (no screen to tell the child)", msg);
        if (cancel) cancel();
    }
}

// The callback runs last, when busy() is already false, so it may start another load. A second
// call finds no callback and reports nothing.
void InteractiveLessonDownloadController::downLoadFail() {
    std::function<void(bool)> finish = std::move(onFinish);
    Clear();
    if (finish) finish(false);
}

void InteractiveLessonDownloadController::Clear() {
    if (!currentDownloadId.empty()) DownloadTool::Instance().Cancel(currentDownloadId);
    currentDownloadId.clear();
    allSize = downloadSize = downloadIndex = 0;
    onFinish = nullptr;
    if (progressSpineAlert) progressSpineAlert->Close();
    progressSpineAlert = nullptr;
}

void InteractiveLessonDownloadController::OnNetworkChange(NetworkStatus status) {
    if (status == currentStatus) return;
    currentStatus = status;
    // Without a transfer the new status is only remembered.
    if (currentDownloadId.empty()) return;
    if (status == NetworkStatus::WWAN && !hasWarn) {
        DownloadTool::Instance().Pause(currentDownloadId);
        ShowMsgBox(
            MobileDataQuestion(),
            [this] {
                hasWarn = true;
                // The transfer may have ended or been cancelled while the question was open.
                if (!currentDownloadId.empty()) DownloadTool::Instance().UnPause(currentDownloadId);
            },
            [this] { downLoadFail(); });
    } else if (status == NetworkStatus::NotReachable) {
        DownloadTool::Instance().Cancel(currentDownloadId);
        // With the id cleared, a late outcome of the cancelled transfer fails the comparison in
        // OnTransferEnd and is dropped.
        currentDownloadId.clear();
        ShowMsgBox(
            NO_NETWORK, [this] { downLoadFail(); }, [this] { downLoadFail(); });
    }
}

}  // namespace lessons
