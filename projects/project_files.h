#pragma once
// The project file and the project list on disk. Saves are whole-file (a
// temporary file renamed over the old one). A file that does not read is set
// aside under a name of its own, reported once, and never written over; the
// caller goes on without it.
#include <filesystem>
#include <optional>
#include <string>

#include "model/projects/qup_records.h"

namespace projects {

// False (logged) when the file could not be written; the old one is then whole.
bool SaveProjectFile(const std::filesystem::path& file, const Zorvat::Def::QupProjectInfo& info);
bool SaveProjectList(const std::filesystem::path& file,
                     const Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo>& list);

// Nothing when the file is missing (logged) or damaged (set aside, logged).
std::optional<Zorvat::Def::QupProjectInfo> LoadProjectFile(const std::filesystem::path& file);
std::optional<Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo>> LoadProjectList(
    const std::filesystem::path& file);

// Moves a damaged file to file + ".damaged-" + the time (and a number when that
// name is taken), so every damaged copy is kept. The new name, or nothing when
// it could not be moved (logged).
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         const std::string& why);
// Whether a file name is one SetAsideDamagedFile gave.
bool IsSetAsideName(const std::string& fileName);
// Whether the folder itself holds a file other than set-aside copies.
bool HoldsFileOfItsOwn(const std::filesystem::path& folder);

}  // namespace projects
