#pragma once
// Where the app keeps its files: the private data folder (projects, user data,
// preferences) and the folder of built-in assets.
#include <filesystem>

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

}  // namespace engine
