/*
 * Maps a project id to its file and writes or deletes that file; id "abc" gives "abc.qup" inside
 * the folder PathHelper names for "abc".
 */
#include "projects/qup_project_handler.h"

#include <filesystem>
#include <system_error>

#include "projects/path_helper.h"
#include "projects/project_files.h"

std::string QupProjectHandler::FileOf(const std::string& id) {
    return PathHelper::ProjectPath(id) + "/" + id + ".qup";
}

bool QupProjectHandler::Add(const std::string& id, const Zorvat::Def::QupProjectInfo& info) {
    return projects::SaveProjectFile(FileOf(id), info);
}

void QupProjectHandler::Remove(const std::string& id) {
    // With an error code, a failed delete does not throw.
    std::error_code ec;
    std::filesystem::remove(FileOf(id), ec);
}
