/*
 * Runs one download as a fixed sequence on its own thread. Perform opens the temporary file and
 * makes two requests, the first for the length and the second for the body, which Receive writes
 * piece by piece. Run then closes the file, judges the result, renames or removes the file and
 * calls the handler. Failures are recorded in errorCode, which the later steps check before they
 * go on. Other threads steer the work through the atomic flags and the stop token.
 */
#include "framework/network/download_thread.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/inside_folder.h"
#include "engine/files/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kPausePoll{500};

// Where filePath leads inside the data folder (relative to it, or absolute and
// below it), links followed. Empty when it names the folder itself or leaves it.
fs::path TargetInsideDataFolder(const std::string& filePath) {
    // Both paths are normalised before they are compared. With the data folder "/data",
    // "/data/a/../b.bin" becomes "b.bin", while "/etc/x" becomes "../etc/x" and so leads out of
    // the folder.
    const fs::path data = engine::Paths::DataDir();
    fs::path relative(filePath);
    if (relative.is_absolute())
        relative = relative.lexically_normal().lexically_relative(data.lexically_normal());
    relative = relative.lexically_normal();
    if (relative.empty() || relative == ".") return {};
    return engine::PathInsideFolder(data, relative).value_or(fs::path());
}

}  // namespace

DownloadThread::DownloadThread(std::string savePath, std::string url, FinishHandler onFinish,
                               std::shared_ptr<engine::HttpClient> client,
                               DownloadTimeouts timeouts)
    : id(engine::NewGuid()),
      url(std::move(url)),
      filePath(std::move(savePath)),
      client_(std::move(client)),
      timeouts_(timeouts),
      onFinish_(std::move(onFinish)),
      target_(TargetInsideDataFolder(filePath)) {
    // The parameter url has been moved from by now and hides the member, hence this->url.
    engine::Log::Info("开始下载资源，下载路径：{},写入地址:{}", this->url, filePath);
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

// Without the cancel, the join would last as long as the download. This must not run on the
// download's own thread, for instance from onFinish, since a thread cannot join itself.
DownloadThread::~DownloadThread() {
    Cancel();
    if (thread_.joinable()) thread_.join();
}

void DownloadThread::Cancel() {
    // Set before the stop request, so a thread woken by the token already sees the flag.
    cancel_ = true;
    thread_.request_stop();  // also wakes a paused wait
}

void DownloadThread::Pause(bool pause) {
    {
        // Changing the flag under the lock keeps the change from falling between the waiter's test
        // and its sleep, where the notification would be missed.
        std::lock_guard guard(pauseLock_);
        pause_ = pause;
    }
    pauseChanged_.notify_all();
}

void DownloadThread::Dispose() {
    // Run holds this lock while the handler runs, so Dispose waits for a handler in progress, and
    // none starts afterwards. Calling it from inside the handler would deadlock, as the mutex is
    // not recursive.
    std::lock_guard guard(finishLock_);
    onFinish_ = nullptr;
}

void DownloadThread::Run(std::stop_token stop) {
    // An exception leaving a thread's function would end the process, so it becomes an error code
    // here.
    try {
        Perform(stop);
    } catch (const std::bad_alloc& e) {
        Fail(DownloadErrorCode::SYSTEM_EXCEPTION, std::string("StackTrace:") + e.what());
    } catch (const std::exception& e) {
        Fail(DownloadErrorCode::SYSTEM_EXCEPTION, e.what());
    }
    // Has to come before the verdict: a failed flush or sync sets errorCode, and that prevents the
    // rename.
    CloseTemporary();

    if (!cancel_) {
        // Catches a body that ended early without an error: 750 of 1000 announced bytes leave
        // progress at 0.75 and give SIZE_EQUAL.
        if (errorCode == DownloadErrorCode::NONE && progress != 1.0f) {
            errorCode = DownloadErrorCode::SIZE_EQUAL;
            engine::Log::Error("下载错误：{}, 这可能是由于本地网络突然中断导致！！",
                               float(progress));
        }
        std::error_code ec;
        if (errorCode == DownloadErrorCode::NONE) {
            // Both names lie in the same folder, so the rename replaces the target in one step and
            // a reader never meets a half-written file there.
            fs::rename(temporary_, target_, ec);
            if (ec)
                Fail(DownloadErrorCode::IO_EXCEPTION,
                     "cannot finish " + filePath + ": " + ec.message());
        }
    }
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);  // nothing left once renamed
    }
    if (!cancel_) {
        std::lock_guard guard(finishLock_);
        if (onFinish_) onFinish_(*this);
    }
    // Comes last, after the handler: whoever sees true can destroy the download with next to no
    // wait.
    finished_.store(true, std::memory_order_release);
}

void DownloadThread::Fail(DownloadErrorCode code, const std::string& text) {
    errorCode = code;
    threadException = text;
    engine::Log::Error(text);
}

void DownloadThread::Perform(std::stop_token stop) {
    if (target_.empty()) {
        Fail(DownloadErrorCode::IO_EXCEPTION,
             "refused download target outside the data folder: " + filePath);
        return;
    }
    std::error_code ec;
    fs::remove(target_, ec);  // an old file is never taken for this download's
    if (!OpenTemporary(target_)) return;

    engine::HttpRequest request;
    request.url = url;
    request.headers = {
        {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}, {"Content-Type", contentType}};
    request.responseTimeout = timeouts_.size;
    request.readTimeout = timeouts_.stall;
    request.headersOnly = true;
    // Whether the exchange failed (and the failure is recorded).
    auto failed = [&](const engine::HttpResponse& response, bool bodyRequest) {
        // Tested first, so that a stop the caller asked for is not recorded as an error.
        if (cancel_) return true;
        if (!response.answered()) {
            // Once the body flows, a broken or stalled stream is a failure of input.
            const bool inBody = bodyRequest && response.status / 100 == 2;
            Fail(inBody ? DownloadErrorCode::IO_EXCEPTION : DownloadErrorCode::WEB_EXCEPTION,
                 response.error);
            return true;
        }
        if (response.succeeded()) return false;
        Fail(response.status == 404 ? DownloadErrorCode::NOT_FOUND
                                    : DownloadErrorCode::WEB_EXCEPTION,
             "the server answered " + std::to_string(response.status) + " " + response.reason +
                 " for " + url);
        return true;
    };

    const engine::HttpResponse size = client_->Perform(request, stop);
    if (failed(size, false)) return;
    // Must be known before the body request, because Receive divides by it.
    length_ = size.contentLength;
    progress = 0.0f;

    if (cancel_) return;
    request.responseTimeout = timeouts_.body;
    request.headersOnly = false;
    const engine::HttpResponse body = client_->Perform(
        request, stop, [&](std::string_view piece) { return Receive(piece, stop); });
    // Receive has already recorded the cause. Going on to failed() could replace it with the error
    // of the exchange that it broke off.
    if (errorCode != DownloadErrorCode::NONE) return;  // the file failed while receiving
    failed(body, true);
}

bool DownloadThread::Receive(std::string_view piece, std::stop_token stop) {
    if (pause_) {
        std::unique_lock lock(pauseLock_);
        // Pause(false) ends the wait through the predicate and Cancel through the stop token;
        // otherwise the loop looks at both flags again every 500 ms.
        while (pause_ && !cancel_)
            pauseChanged_.wait_for(lock, stop, kPausePoll, [&] { return !pause_; });
    }
    if (cancel_) return false;
    if (std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size()) {
        Fail(DownloadErrorCode::IO_EXCEPTION,
             "cannot write " + temporary_.string() + ": " + std::strerror(errno));
        return false;
    }
    total_ += int64_t(piece.size());
    progress = float(double(total_) / double(length_));
    return true;
}

bool DownloadThread::OpenTemporary(const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // mkstemp overwrites the six X in place to make a new, unique name, so it needs this writable
    // string. The file sits beside the target to keep the later rename within one file system.
    std::string pattern =
        (target.parent_path() /
         ("." + target.filename().string() + std::string(engine::kTemporaryFileMark) + "XXXXXX"))
            .string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) file_ = ::fdopen(fd, "wb");
    if (!file_) {
        if (fd >= 0) ::close(fd);
        Fail(DownloadErrorCode::IO_EXCEPTION,
             "cannot write " + target.string() + ": " + std::strerror(errno));
        return false;
    }
    temporary_ = pattern;
    return true;
}

void DownloadThread::CloseTemporary() {
    if (!file_) return;
    // The sync puts the bytes on disk before the rename makes them visible under the final name.
    // fclose runs even when this fails, so the handle is released either way.
    const bool written = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // An error recorded earlier keeps its code, since it is the likelier cause.
    if (!(written && closed) && errorCode == DownloadErrorCode::NONE && !cancel_)
        Fail(DownloadErrorCode::IO_EXCEPTION,
             "cannot write " + temporary_.string() + ": " + std::strerror(errno));
}
