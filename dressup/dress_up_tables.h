#pragma once
// The item and suit tables of the dress-up room, packaged as CSV text assets:
// "\r" removed, the text trimmed and split into lines, the header line skipped,
// fields split on "," without quoting. Read once per process.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/dress_item_state_manager.h"
#include "framework/core/singleton.h"

// One face, mouth, hair, garment or jewel.
struct DressUpItem {
    std::string id;
    std::string name;  // the model template, or the face or mouth value's name
    std::string type;  // the body part: "hair", "shirt", ... "Face", "Mouth"
    std::string icon;
    bool visible = false;
};

// Items chosen together.
struct DressUpSuit {
    std::string id;
    std::string name;
    std::string icon;
    std::optional<std::vector<std::string>> itemIds;  // none when the row gives none
};

namespace dressup {

// A packaged table that does not have the form its reader needs.
class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The rows of a table (header skipped); an empty text has none.
std::vector<DressUpItem> ParseItemTable(std::string_view text);
std::vector<DressUpSuit> ParseSuitTable(std::string_view text);
// The text of a packaged text asset; a missing one is a TableError.
std::string TableText(const std::string& path);

}  // namespace dressup

class DressUpItemManager : public Zorvat::Common::SingletonWithoutMono<DressUpItemManager> {
  public:
    static constexpr const char* DRESS_ITEM_CONFIG = "dressUpItemConfig";

    // The packaged table, with the process's unlock states.
    DressUpItemManager();
    DressUpItemManager(std::string_view tableText, DressItemStateManager& states);

    std::vector<DressUpItem> items;              // file order, repeats included
    std::map<std::string, DressUpItem> itemDic;  // a repeated id: the later row
    std::vector<std::string> allCategory;        // item types by first appearance

    // An id not in the table is a std::out_of_range.
    const DressUpItem& GetItemInfo(const std::string& id) const;
    const std::string& GetIcon(const std::string& id) const;
    bool GetVisible(const std::string& id) const;
    void SetVisible(const std::string& id, bool visible);  // in memory only
    bool IsLocked(const std::string& id) const;
    void SetLockState(const std::string& id);  // unlocks it
    const std::vector<std::string>& GetAllItemType() const { return allCategory; }

  private:
    DressItemStateManager& states_;
};

class DressUpSuitManager : public Zorvat::Common::SingletonWithoutMono<DressUpSuitManager> {
  public:
    static constexpr const char* DRESS_SUIT_CONFIG = "dressUpSuitConfig";

    DressUpSuitManager();
    DressUpSuitManager(std::string_view tableText, DressUpItemManager& items,
                       DressItemStateManager& states);

    std::vector<DressUpSuit> dressSuitItems;
    std::map<std::string, DressUpSuit> suitItem;  // a repeated id: the later row

    // An id not in the table is a std::out_of_range.
    const DressUpSuit& GetInfo(const std::string& id) const;
    const std::string& GetIcon(const std::string& id) const;
    const std::optional<std::vector<std::string>>& GetItems(const std::string& id) const;
    // Locked as soon as one item is; a suit without items is unlocked.
    bool IsLocked(const std::string& id) const;
    // Hidden as soon as one item is; a suit without items is visible.
    bool GetVisible(const std::string& id) const;
    // Unlocks every item in order (the unlock file is rewritten for each).
    void Unlock(const std::string& id);

  private:
    DressUpItemManager& items_;
    DressItemStateManager& states_;
};
