#pragma once
// Starts downloads, keeps them by id and forwards pause, resume and cancel.
// Main thread only. A download's outcome reaches its caller on the main
// thread, through the dispatcher, unless it was cancelled first: a cancelled
// download never reports, even when its thread had already finished.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/network/download_thread.h"

class DownloadTool : public Zorvat::Common::SingletonWithoutMono<DownloadTool> {
  public:
    // Starts at once with the engine's HTTP client; onFinish(true) when exactly
    // the announced bytes arrived at savePath.
    std::string StartDownload(const std::string& url, const std::string& savePath,
                              std::function<void(bool)> onFinish);
    // -1 for an id that is not registered.
    float GetProgress(const std::string& id) const;
    // Unregistered ids are ignored.
    void Cancel(const std::string& id);
    void Pause(const std::string& id);
    void UnPause(const std::string& id);
    // Cancels every download and waits for their threads (a few tens of
    // milliseconds): none is left running afterwards.
    void CancelAll();

    size_t Count() const { return downLoadDic.size(); }

    // For downloads started from now on.
    DownloadTimeouts timeouts;

  private:
    friend class Zorvat::Common::SingletonWithoutMono<DownloadTool>;
    DownloadTool() = default;

    struct Entry {
        std::unique_ptr<DownloadThread> download;
        std::function<void(bool)> onFinish;
    };
    void Finish(const std::string& id, bool ok);
    // Keeps a stopped download until its thread has ended, then drops it.
    void Retire(std::unique_ptr<DownloadThread> download);

    std::map<std::string, Entry> downLoadDic;
    std::vector<std::unique_ptr<DownloadThread>> retired_;
};
