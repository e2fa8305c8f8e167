/*
 * Each folder is looked for in a fixed order: the current engine's own setting, then environment
 * variables, then a built-in fallback. The settings are shared between threads, so they are read
 * and written only under their mutex. The data folder is created on demand, while the assets
 * folder is returned as found.
 */
#include "engine/files/paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/services.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, so the search moves on to the next choice.
    return value && *value ? fs::path(value) : fs::path();
}

fs::path DefaultDataDir() {
    if (auto dir = FromEnv("STORYSTAGE_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "storystage";
    if (auto home = FromEnv("HOME"); !home.empty()) return home / ".local/share/storystage";
    return fs::current_path() / "storystage-data";
}

// "assets" beside the executable, or empty when there is none. Looked up once:
// the executable does not move while it runs, and every resource load asks.
const fs::path& AssetsBesideExecutable() {
    // The first call runs the lambda and later calls reuse its answer, even an empty one;
    // concurrent first calls wait for it.
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return fs::path();
        fs::path assets = exe.parent_path() / "assets";
        return fs::is_directory(assets, ec) ? assets : fs::path();
    }();
    return dir;
}

}  // namespace

fs::path Paths::DataDir() {
    auto& folders = Services::Current().folders();
    fs::path dir;
    {
        // The lock covers only the choice of folder; the disk is touched after it is released.
        std::lock_guard lock(folders.mutex);
        dir = folders.dataDir.empty() ? DefaultDataDir() : folders.dataDir;
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);  // a failure is reported by the start-up's check
    }
    return dir;
}

// Only stores the choice; the folder is created by the next DataDir call.
void Paths::SetDataDir(const fs::path& dir) {
    auto& folders = Services::Current().folders();
    std::lock_guard lock(folders.mutex);
    folders.dataDir = dir;
}

fs::path Paths::AssetsDir() {
    {
        auto& folders = Services::Current().folders();
        std::lock_guard lock(folders.mutex);
        if (!folders.assetsDir.empty()) return folders.assetsDir;
    }
    if (auto dir = FromEnv("STORYSTAGE_ASSETS_DIR"); !dir.empty()) return dir;
    if (const fs::path& beside = AssetsBesideExecutable(); !beside.empty()) return beside;
    return STORYSTAGE_ASSETS_DIR;
}

void Paths::SetAssetsDir(const fs::path& dir) {
    auto& folders = Services::Current().folders();
    std::lock_guard lock(folders.mutex);
    folders.assetsDir = dir;
}

}  // namespace engine
