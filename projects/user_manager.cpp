/*
 * Brings the learner's record from disk into the shared userData and writes it back whole.
 * InitData picks the path: with a file already present it loads and calls back before returning,
 * otherwise it starts Seed, which unpacks the package, loads and then calls back. Save has
 * something to write only after a load has succeeded.
 */
#include "projects/user_manager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/files/file_util.h"
#include "model/projects/json_fields.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/zip_tool.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSeedPackage = "UserData/UserData.zip";
}  // namespace

void UserManager::InitData(std::function<void()> onLoadFinish) {
    const std::string path = PathHelper::UserDataPath();
    if (projects::HoldsFileOfItsOwn(path)) {
        LoadLocalData();
        if (onLoadFinish) onLoadFinish();
        return;
    }
    Seed(path, std::move(onLoadFinish)).Detach();
}

engine::Task<> UserManager::Seed(std::string folder, std::function<void()> onLoadFinish) {
    // The manager may be destroyed while the unpacking is awaited, so self is tested before the
    // object is used again.
    engine::Ref<UserManager> self(this);
    engine::Task<bool> unpack = ZipTool::UnpackStreamingAsset(kSeedPackage, folder);
    bool unpacked = co_await unpack;
    if (!self || !unpacked) co_return;
    self->LoadLocalData();
    if (onLoadFinish) onLoadFinish();
}

void UserManager::LoadLocalData() {
    const fs::path file = PathHelper::UserDataPath() + USER_DATA_FILE;
    auto text = engine::ReadTextFile(file);
    if (!text) throw std::runtime_error("File is not exist: " + file.string());
    try {
        // A new object replaces the old one, so a pointer taken earlier through GetUserData keeps
        // showing the previous record.
        userData = std::make_shared<UserData>(projects::ParseUserData(*text));
    } catch (const projects::FormatError& e) {
        projects::SetAsideDamagedFile(file, e.what());
        throw;
    }
}

bool UserManager::Save() {
    if (!userData) {
        engine::Log::Error("No user data is loaded; nothing saved");
        return false;
    }
    return engine::WriteFileAtomically(PathHelper::UserDataPath() + USER_DATA_FILE,
                                       projects::UserDataText(*userData));
}
