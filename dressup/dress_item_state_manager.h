#pragma once
// Which dress-up items the child owns: "ItemState.json" in the dress-up folder,
// read once on first use and rewritten whole on every unlock. The list only
// grows.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/singleton.h"

struct ItemState {
    std::string id;
};

class DressItemStateManager : public Zorvat::Common::SingletonWithoutMono<DressItemStateManager> {
  public:
    static constexpr const char* DRESS_ITEM_STATE = "ItemState.json";

    // The unlock file of the dress-up folder.
    DressItemStateManager();
    // The unlock file at file. A missing file unlocks nothing (logged); a damaged
    // one is set aside (logged) and unlocks nothing, and the next unlock writes a
    // fresh file.
    explicit DressItemStateManager(std::filesystem::path file);

    std::vector<ItemState> itemsState;  // as read
    std::vector<std::string> itemDic;   // unlocked ids: as read, then as unlocked

    bool IsLocked(const std::string& id) const;
    // Unlocks id and rewrites the file (also when it was unlocked already). An
    // empty id is an error (logged) and writes nothing.
    void AddUnlockItem(const std::string& id);
    // False (logged) when the file cannot be written.
    bool SaveItemConfig() const;

  private:
    std::filesystem::path file_;
};

namespace dressup {
// The unlock file's text, and the records read from it (a projects::FormatError
// when it is not a list of {"id": text}).
std::string ItemStateText(const std::vector<ItemState>& states);
std::vector<ItemState> ParseItemStates(std::string_view text);
}  // namespace dressup
