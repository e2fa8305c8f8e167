#pragma once
// A data folder of the test's own, made after the test's engine (the harness),
// whose data folder it becomes.
#include <filesystem>
#include <set>
#include <string>

#include "engine/files/paths.h"
#include "tests/fixtures/temp_dir.h"

namespace fixtures {

class DataFolder : public TempDir {
  public:
    DataFolder() { engine::Paths::SetDataDir(path()); }

    // Every file and folder below the data folder, relative to it.
    std::set<std::string> Tree() const {
        std::set<std::string> names;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path()))
            names.insert(entry.path().lexically_relative(path()).string());
        return names;
    }
};

}  // namespace fixtures
