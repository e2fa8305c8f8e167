#pragma once
// One file downloaded over HTTP on a background thread of its own, with
// progress, pause and cancel.
//
// The body goes to a temporary file beside the target, renamed over it only
// when exactly the announced number of bytes arrived; a download that fails
// or is cancelled leaves no file at the target (an old one there is removed
// when the download starts); the temporary file carries the app's mark, so
// one that a killed process left is cleared at the next start. Targets lie
// inside the data folder: a path that leaves it (by "..", as an absolute path
// or through a symbolic link) fails with IO_EXCEPTION before anything is written.
//
// The thread reports through onFinish, on itself, unless cancelled. Destroying
// the download cancels it and waits for its thread, which stops within a few
// tens of milliseconds, so no thread outlives its download.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/network/http_client.h"

enum class DownloadErrorCode {
    NONE = 0,
    CannotConnect = 1,  // not set by the downloader
    NOTMATCH = 2,       // not set by the downloader
    IO_EXCEPTION = 4,   // the file, the target path or the body stream failed
    DISK_FULL = 5,      // not set by the downloader
    WEB_EXCEPTION = 6,  // the exchange failed: address, connection, time-out, error status
    SYSTEM_EXCEPTION = 7,
    SIZE_EQUAL = 8,  // ended without failure, but not with exactly the announced bytes
    NOT_FOUND = 9,   // status 404
    ABORT = 10,      // not set: threads here are never interrupted from outside
};

// How long each step of a download may take.
struct DownloadTimeouts {
    std::chrono::milliseconds size{30000};    // for the answer to the size request
    std::chrono::milliseconds body{60000};    // for the answer to the body request
    std::chrono::milliseconds stall{300000};  // for the body's next bytes
};

class DownloadThread {
  public:
    using FinishHandler = std::function<void(DownloadThread&)>;

    // Starts the download at once; client performs its two requests.
    DownloadThread(std::string savePath, std::string url, FinishHandler onFinish,
                   std::shared_ptr<engine::HttpClient> client, DownloadTimeouts timeouts = {});
    ~DownloadThread();
    DownloadThread(const DownloadThread&) = delete;
    DownloadThread& operator=(const DownloadThread&) = delete;

    const std::string id;  // a new GUID
    const std::string url;
    const std::string filePath;
    // "application/x-www-form-urlencoded", sent with both requests.
    static inline const std::string contentType = "application/x-www-form-urlencoded";

    // Bytes written over the announced length (negative when none was announced).
    std::atomic<float> progress{0.0f};
    // Written by the thread before onFinish; read them after it.
    DownloadErrorCode errorCode = DownloadErrorCode::NONE;
    std::string threadException;
    bool hasError() const { return errorCode != DownloadErrorCode::NONE; }

    // Stops at the next piece of the body (or at once while waiting); nothing is reported.
    void Cancel();
    void Pause(bool pause);
    bool paused() const { return pause_; }
    // After this, the thread reports to nobody; it still runs to its end.
    void Dispose();
    // The thread has ended (reported, or stopped by a cancel).
    bool finished() const { return finished_.load(std::memory_order_acquire); }

  private:
    void Run(std::stop_token stop);
    void Perform(std::stop_token stop);
    bool Receive(std::string_view piece, std::stop_token stop);
    void Fail(DownloadErrorCode code, const std::string& text);
    bool OpenTemporary(const std::filesystem::path& target);
    void CloseTemporary();

    std::shared_ptr<engine::HttpClient> client_;
    const DownloadTimeouts timeouts_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> pause_{false};
    std::atomic<bool> finished_{false};
    std::mutex finishLock_;  // guards onFinish_ against Dispose
    FinishHandler onFinish_;
    std::mutex pauseLock_;
    std::condition_variable_any pauseChanged_;

    // The target inside the data folder; empty when filePath leaves it.
    std::filesystem::path target_;
    // Used by the thread only.
    std::FILE* file_ = nullptr;
    std::filesystem::path temporary_;
    int64_t length_ = -1;
    int64_t total_ = 0;

    std::jthread thread_;  // last: started once everything it reads is ready
};
