/*
 * Keeps active downloads by id in one map and stopped ones in a second list until their threads
 * end, so that Cancel and Finish need not wait for a running thread. A worker posts only its id
 * and result to the main thread, where Finish looks the entry up. If Cancel erased it in between,
 * the result is dropped.
 */
#include "framework/network/download_tool.h"

#include "engine/core/services.h"
#include "framework/core/thread_tool.h"

std::string DownloadTool::StartDownload(const std::string& url, const std::string& savePath,
                                        std::function<void(bool)> onFinish) {
    // The dispatcher lives on the persistent object for the engine's life;
    // CancelAll before the engine ends keeps threads from outliving it.
    ThreadTool* dispatcher = ThreadTool::GetInstance();
    auto report = [dispatcher](DownloadThread& download) {
        // Runs on the download's thread. The id and result are copied because the download may be
        // gone when the main thread gets to them.
        dispatcher->DispatchToMainThread([id = download.id, ok = !download.hasError()] {
            DownloadTool::Instance().Finish(id, ok);
        });
    };
    auto download = std::make_unique<DownloadThread>(savePath, url, report,
                                                     engine::Services::Current().http(), timeouts);
    std::string id = download->id;
    downLoadDic[id] = {std::move(download), std::move(onFinish)};
    return id;
}

float DownloadTool::GetProgress(const std::string& id) const {
    auto found = downLoadDic.find(id);
    return found == downLoadDic.end() ? -1.0f : found->second.download->progress.load();
}

void DownloadTool::Cancel(const std::string& id) {
    auto found = downLoadDic.find(id);
    if (found == downLoadDic.end()) return;
    found->second.download->Cancel();
    // Destroying the download here would block the main thread until its worker stopped.
    Retire(std::move(found->second.download));
    downLoadDic.erase(found);
}

void DownloadTool::Pause(const std::string& id) {
    auto found = downLoadDic.find(id);
    if (found != downLoadDic.end()) found->second.download->Pause(true);
}

void DownloadTool::UnPause(const std::string& id) {
    auto found = downLoadDic.find(id);
    if (found != downLoadDic.end()) found->second.download->Pause(false);
}

void DownloadTool::CancelAll() {
    // All are told to stop before the first wait, so the threads wind down side by side and not
    // one after another.
    for (auto& [id, entry] : downLoadDic) entry.download->Cancel();
    downLoadDic.clear();  // each download waits for its thread as it goes
    retired_.clear();
}

void DownloadTool::Finish(const std::string& id, bool ok) {
    auto found = downLoadDic.find(id);
    if (found == downLoadDic.end()) return;  // cancelled meanwhile
    // The handler is taken out and the entry erased before the call, so the handler may start or
    // cancel downloads without disturbing this lookup.
    auto onFinish = std::move(found->second.onFinish);
    Retire(std::move(found->second.download));
    downLoadDic.erase(found);
    if (onFinish) onFinish(ok);
}

void DownloadTool::Retire(std::unique_ptr<DownloadThread> download) {
    // Ended downloads are swept only when another one retires, so the last may stay in the list
    // until then or until CancelAll.
    std::erase_if(retired_, [](const auto& d) { return d->finished(); });
    retired_.push_back(std::move(download));
}
