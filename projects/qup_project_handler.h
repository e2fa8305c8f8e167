#pragma once
// Project files on disk: id + ".qup" in the project's own folder, written whole.
#include <string>

#include "model/projects/qup_records.h"

class QupProjectHandler {
  public:
    // False (logged) when it cannot be written; the old file is then whole.
    // projects::UnsafePathError when id is no plain name.
    bool Add(const std::string& id, const Zorvat::Def::QupProjectInfo& info);
    // Deletes the file when it exists.
    void Remove(const std::string& id);

    static std::string FileOf(const std::string& id);
};
