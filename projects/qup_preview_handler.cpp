/*
 * Keeps the project list in memory in step with its file. The constructor fixes the file's path
 * and then loads it; UpdateLastEditTime and Remove end in Save, while Add changes memory alone and
 * needs a later save to last.
 */
#include "projects/qup_preview_handler.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/timing/wall_clock.h"
#include "model/projects/date_time.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"

using Zorvat::Def::QupPreviewInfo;

QupPreviewHandler::QupPreviewHandler() : productsConfig(PathHelper::ProjectPreviewPath()) {
    LoadLocalInfos();
}

void QupPreviewHandler::LoadLocalInfos() {
    std::error_code ec;
    if (!std::filesystem::exists(productsConfig, ec)) return;
    // No result leaves previewInfos untouched, so a failed read cannot empty the list.
    if (auto list = projects::LoadProjectList(productsConfig)) previewInfos = list->target;
}

bool QupPreviewHandler::Save() {
    return projects::SaveProjectList(productsConfig,
                                     Zorvat::Def::ListSerialization<QupPreviewInfo>(previewInfos));
}

void QupPreviewHandler::Add(const QupPreviewInfo& info) {
    if (!Find(info.id)) previewInfos.push_back(info);
}

// The time is stamped on a copy, replacing whatever newInfo carried. An id not in the list changes
// no entry, so a new project must go through Add first.
bool QupPreviewHandler::UpdateLastEditTime(const QupPreviewInfo& newInfo) {
    QupPreviewInfo edited = newInfo;
    edited.lastEditedTime = projects::DateTimeText(engine::WallClock::Now());
    for (QupPreviewInfo& entry : previewInfos) {
        if (entry.id == newInfo.id) entry = edited;
    }
    return Save();
}

bool QupPreviewHandler::Remove(const std::string& id) {
    auto it = std::find_if(previewInfos.begin(), previewInfos.end(),
                           [&](const QupPreviewInfo& entry) { return entry.id == id; });
    if (it != previewInfos.end()) {
        // The picture's path comes from the entry, so this must precede the erase.
        if (auto icon = projects::ProjectIconPath(*it)) {
            std::error_code ec;
            std::filesystem::remove(*icon, ec);
        }
        previewInfos.erase(it);
    }
    return Save();
}

// The pointer aims into previewInfos: adding, removing or reloading entries can leave it dangling.
const QupPreviewInfo* QupPreviewHandler::Find(const std::string& id) const {
    for (const QupPreviewInfo& entry : previewInfos) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}
