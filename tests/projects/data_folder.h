#pragma once
// A fresh data folder for one test, put back to the default afterwards.
#include <filesystem>
#include <set>
#include <string>

#include "engine/files/paths.h"
#include "tests/fixtures/temp_dir.h"

namespace fixtures {

class DataFolder : public TempDir {
  public:
    DataFolder() { engine::Paths::SetDataDir(path()); }
    ~DataFolder() { engine::Paths::SetDataDir({}); }

    // Every file and folder below the data folder, relative to it.
    std::set<std::string> Tree() const {
        std::set<std::string> names;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path()))
            names.insert(entry.path().lexically_relative(path()).string());
        return names;
    }
};

}  // namespace fixtures
