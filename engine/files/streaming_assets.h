#pragma once
// Files packaged with the app under <assets>/StreamingAssets, read
// asynchronously: a request reads on a worker thread and reports done no
// earlier than the frame after it was made, so callers poll it each frame.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class StreamingAssetRequest {
  public:
    // Done once the read has finished and a frame has passed since the request.
    bool isDone() const;
    // Empty on success; the reason otherwise. Valid once done.
    const std::string& error() const;
    const std::vector<uint8_t>& bytes() const;
    std::string text() const;
    const std::string& path() const { return path_; }

  private:
    friend class StreamingAssets;
    struct Result {
        std::string error;
        std::vector<uint8_t> bytes;
    };
    void Settle() const;

    std::string path_;
    long frameRequested_ = -1;  // no engine running: done as soon as the read is
    mutable std::future<Result> pending_;
    mutable Result result_;
    mutable bool settled_ = false;
};

class StreamingAssets {
  public:
    // <assets>/StreamingAssets
    static std::filesystem::path Folder();

    // relativePath is below Folder(); a path that is absolute or climbs out with
    // ".." is refused (the request ends with an error).
    static std::shared_ptr<StreamingAssetRequest> Request(const std::string& relativePath);
};

}  // namespace engine
