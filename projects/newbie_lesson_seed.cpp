/*
 * Looks for a subfolder in the lesson folder and, when there is none, starts a detached coroutine
 * that writes the list and then unpacks the archive. Control returns to the caller before that
 * work is done, so onLoadFinish is the one signal that the lessons can be used.
 */
#include "projects/newbie_lesson_seed.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/timing/routine.h"
#include "projects/path_helper.h"
#include "projects/zip_tool.h"
#include "stage/helpers/engine_helper.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLessonList = "newbieLessonProject_list.json";

// A folder that cannot be read counts as empty: the error_code overloads do not throw, and seeding
// is then tried.
bool HoldsAFolder(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) return true;
    }
    return false;
}

// Takes folder by value because the coroutine outlives the local string of InitQUPData.
engine::Task<> Seed(std::string folder, std::function<void()> onLoadFinish) {
    bool listed = false;
    // Capturing listed by reference works because the coroutine's frame keeps it alive across the
    // co_await.
    std::function<void(const engine::StreamingAssetRequest&)> write =
        [&](const engine::StreamingAssetRequest& request) {
            listed = engine::WriteFileAtomically(fs::path(folder) / kLessonList, request.text());
        };
    engine::Task<> list = Util::EngineHelper::LoadFromStreamingAsset(
        std::string("NewbieLessonProjects/") + kLessonList, write);
    co_await list;
    if (!listed) co_return;
    engine::Task<bool> unpack = ZipTool::UnpackStreamingAsset(
        "NewbieLessonProjects/Lessons.zip", ZipTool::FolderOf(folder + "Lessons"));
    const bool unpacked = co_await unpack;
    if (unpacked && onLoadFinish) onLoadFinish();
}

}  // namespace

void InitQUPData(std::function<void()> onLoadFinish) {
    const std::string folder = PathHelper::NewbieLessonProjectRootPath();
    if (HoldsAFolder(folder)) {
        if (onLoadFinish) onLoadFinish();
        return;
    }
    Seed(folder, std::move(onLoadFinish)).Detach();
}
