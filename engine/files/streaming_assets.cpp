/*
 * Reads packaged files on worker threads and hands each outcome to a polled request. Request
 * stamps the current frame and starts the read; isDone checks that frame, then the future, and
 * stores the result once. The accessors go through isDone, so any of them may settle the request.
 */
#include "engine/files/streaming_assets.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/inside_folder.h"
#include "engine/files/paths.h"

namespace engine {
namespace fs = std::filesystem;

fs::path StreamingAssets::Folder() { return Paths::AssetsDir() / "StreamingAssets"; }

std::shared_ptr<StreamingAssetRequest> StreamingAssets::Request(const std::string& relativePath) {
    auto request = std::make_shared<StreamingAssetRequest>();
    request->path_ = relativePath;
    if (Engine::HasCurrent()) request->frameRequested_ = Engine::Current().time().frameCount;

    using Result = StreamingAssetRequest::Result;
    auto file = relativePath.empty() ? std::nullopt : PathInsideFolder(Folder(), relativePath);
    if (!file) {
        Log::Error("Streaming asset path \"{}\" leaves the streaming assets folder; refused",
                   relativePath);
        // A promise filled at once gives a refusal a ready future, so it is polled like a real
        // read.
        std::promise<Result> refused;
        refused.set_value({"path leaves the streaming assets folder: " + relativePath, {}});
        request->pending_ = refused.get_future();
        return request;
    }
    // A future from std::async blocks in its destructor, so dropping an unfinished request waits
    // for the read.
    request->pending_ = std::async(std::launch::async, [file = *file, relativePath]() -> Result {
        auto bytes = ReadFile(file);
        if (!bytes) return {"streaming asset not found: " + relativePath, {}};
        return {"", std::move(*bytes)};
    });
    return request;
}

bool StreamingAssetRequest::isDone() const {
    if (settled_) return true;
    // Requested in frame 10, it stays not done through frame 10 even if the read has finished;
    // frame 11 can report it.
    if (frameRequested_ >= 0 && Engine::HasCurrent() &&
        Engine::Current().time().frameCount <= frameRequested_)
        return false;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Settle();
    return true;
}

void StreamingAssetRequest::Settle() const {
    if (settled_) return;
    // get() empties the future, which must not be waited on again; settled_ guards that.
    result_ = pending_.get();
    settled_ = true;
}

const std::string& StreamingAssetRequest::error() const {
    static const std::string notDone = "request not done";
    return isDone() ? result_.error : notDone;
}

const std::vector<uint8_t>& StreamingAssetRequest::bytes() const {
    static const std::vector<uint8_t> none;
    return isDone() ? result_.bytes : none;
}

std::string StreamingAssetRequest::text() const {
    const auto& b = bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace engine
