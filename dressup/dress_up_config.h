#pragma once
// What each tab of the dress-up room offers, in order: the packaged category
// table "Configs/DressUp/UICategoryConfig", a JSON object of four lists (suit
// ids for FACE and CLOTH, item ids for HAIR and JEWELRY), and the rules that
// keep only the entries a tab lists.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/dress_up_tables.h"

enum class UICategory { NONE = 0, FACE = 1, HAIR = 2, CLOTH = 3, JEWELRY = 4 };

// The room's tabs in button order; NONE until one is chosen.
enum class TabType { NONE = -1, FACE = 0, HAIR = 1, CLOTH = 2, JEWELRY = 3 };

class DressUpConfig {
  public:
    static constexpr const char* UI_CATEGORY_CONFIG = "UICategoryConfig";
    // Always listed in the CLOTH tab: the suit that takes the clothes off.
    static constexpr const char* CLOTH_DEFAULT = "CLOTH_DEFAULT";

    // The packaged table, read on first use (a dressup::TableError when it is
    // missing or lacks a category).
    static const std::map<std::string, std::vector<std::string>>& categoryConfig();
    // The ids of the category's list (std::out_of_range for NONE).
    static const std::vector<std::string>& GetIdsFromCategory(UICategory category);
    // The entries the category's tab lists, from the process's tables.
    static std::vector<std::string> ListedIds(UICategory category);
};

namespace dressup {

// "FACE", "HAIR", "CLOTH" or "JEWELRY"; std::out_of_range for NONE.
const char* NameOfCategory(UICategory category);

// The category table of that text; a TableError when one of the four names is
// missing or a list holds something other than texts.
std::map<std::string, std::vector<std::string>> ParseCategoryTable(std::string_view text);

// Of ids (the category's list, in order), those the tab lists: for FACE and
// CLOTH suits that are unlocked and visible (and CLOTH_DEFAULT always), for
// HAIR and JEWELRY items that are unlocked and visible. Visibility is asked
// only of an entry that is unlocked.
std::vector<std::string> ListedIds(UICategory category, const std::vector<std::string>& ids,
                                   const DressUpItemManager& items,
                                   const DressUpSuitManager& suits);

}  // namespace dressup
