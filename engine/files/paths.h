#pragma once
// Where the app keeps its files: the private data folder (projects, user data,
// preferences) and the folder of built-in assets. Each engine has its own
// choice of folders (the test harness gives each test a fresh data folder);
// the static calls reach the current engine's. Guarded, so the running
// engine's worker threads may read them too.
#include <filesystem>
#include <mutex>

namespace engine {

class Paths {
  public:
    // The data folder, created when missing: the folder set by SetDataDir, else
    // $STORYSTAGE_DATA_DIR, else $XDG_DATA_HOME/storystage, else ~/.local/share/storystage.
    static std::filesystem::path DataDir();
    // An empty path returns to the default.
    static void SetDataDir(const std::filesystem::path& dir);

    // The built-in assets: the folder set by SetAssetsDir, else $STORYSTAGE_ASSETS_DIR,
    // else "assets" next to the executable when present, else the folder compiled in.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);
};

// One engine's folders as set; empty means the default.
struct FolderSettings {
    std::mutex mutex;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
};

}  // namespace engine
