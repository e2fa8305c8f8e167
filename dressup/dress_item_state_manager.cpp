#include "dressup/dress_item_state_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "model/projects/json_fields.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"

namespace dressup {

std::string ItemStateText(const std::vector<ItemState>& states) {
    projects::Json list = projects::Json::array();
    for (const auto& state : states) list.push_back(projects::Json{{"id", state.id}});
    return projects::DumpJson(list);
}

std::vector<ItemState> ParseItemStates(std::string_view text) {
    const projects::Json json = projects::ParseJson(text);
    if (!json.is_array()) throw projects::FormatError("the file: expected a list");
    std::vector<ItemState> states;
    for (size_t i = 0; i < json.size(); ++i) {
        projects::JsonObject entry(json[i], "[" + std::to_string(i) + "]");
        states.push_back({entry.Text("id")});
    }
    return states;
}

}  // namespace dressup

DressItemStateManager::DressItemStateManager()
    : DressItemStateManager(std::filesystem::path(PathHelper::DressUpConfigPath()) /
                            DRESS_ITEM_STATE) {}

DressItemStateManager::DressItemStateManager(std::filesystem::path file) : file_(std::move(file)) {
    auto text = engine::ReadTextFile(file_);
    if (!text) {
        engine::Log::Warning("No unlock file at {}; nothing is unlocked yet", file_.string());
        return;
    }
    try {
        itemsState = dressup::ParseItemStates(*text);
    } catch (const projects::FormatError& e) {
        projects::SetAsideDamagedFile(file_, e.what());
        return;
    }
    for (const auto& state : itemsState) itemDic.push_back(state.id);
}

bool DressItemStateManager::IsLocked(const std::string& id) const {
    return std::find(itemDic.begin(), itemDic.end(), id) == itemDic.end();
}

void DressItemStateManager::AddUnlockItem(const std::string& id) {
    if (id.empty()) {
        engine::Log::Error("id is null or empty !");
        return;
    }
    if (IsLocked(id)) itemDic.push_back(id);
    SaveItemConfig();
}

bool DressItemStateManager::SaveItemConfig() const {
    std::vector<ItemState> states;
    for (const auto& id : itemDic) states.push_back({id});
    return engine::WriteFileAtomically(file_, dressup::ItemStateText(states));
}
