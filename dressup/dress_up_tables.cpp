/*
 * Parses the CSV tables of items and suits and answers questions about their rows by id. Text goes
 * through Rows and Fields into structs, which the managers keep both as a list and as a map. Lock
 * states live in the shared DressItemStateManager rather than in the rows, so a suit's state is
 * worked out from its items on each call. A malformed row stops the whole table with a TableError,
 * while an id missing from a map is a std::out_of_range.
 */
#include "dressup/dress_up_tables.h"

#include <algorithm>
#include <cctype>

#include "engine/files/resources.h"
#include "framework/helpers/string_helper.h"

namespace dressup {
namespace {

constexpr const char* kTableFolder = "Configs/DressUp/";

// The data lines: the header skipped, nothing for an empty text.
std::vector<std::string> Rows(std::string_view text) {
    auto lines = StringHelper::SplitByLine(std::string(text));
    if (lines.size() == 1 && lines[0].empty()) return {};
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// Row numbers in the messages count data lines from 1, without the header. Extra columns pass and
// the parsers ignore them; a line "a,b,c" in the item table throws, having 3 of the 5 needed.
std::vector<std::string> Fields(const std::string& line, size_t row, size_t needed,
                                const char* table) {
    auto fields = StringHelper::Split(line, ',');
    if (fields.size() < needed)
        throw TableError(std::string(table) + " row " + std::to_string(row) + " has " +
                         std::to_string(fields.size()) + " columns, needs " +
                         std::to_string(needed));
    return fields;
}

bool ReadBool(const std::string& cell, size_t row) {
    std::string text = StringHelper::Trim(cell);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold. Case then makes no difference: "TRUE" reads as true, while
    // "yes" or "1" throws.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw TableError("item table row " + std::to_string(row) + ": visible \"" + text +
                     "\" is neither true nor false");
}

}  // namespace

std::vector<DressUpItem> ParseItemTable(std::string_view text) {
    std::vector<DressUpItem> items;
    size_t row = 0;
    for (const auto& line : Rows(text)) {
        // The count goes up here, so ReadBool on the next line reports the same row.
        auto f = Fields(line, ++row, 5, "item table");
        items.push_back({f[0], f[1], f[2], f[3], ReadBool(f[4], row)});
    }
    return items;
}

std::vector<DressUpSuit> ParseSuitTable(std::string_view text) {
    std::vector<DressUpSuit> suits;
    size_t row = 0;
    for (const auto& line : Rows(text)) {
        auto f = Fields(line, ++row, 4, "suit table");
        DressUpSuit suit{f[0], f[1], f[2], std::nullopt};
        // An empty cell leaves itemIds unset rather than an empty list; "a/b" gives the two ids a
        // and b.
        if (!f[3].empty()) suit.itemIds = StringHelper::Split(f[3], '/');
        suits.push_back(std::move(suit));
    }
    return suits;
}

std::string TableText(const std::string& name) {
    auto asset = engine::Resources::Load<engine::TextAsset>(kTableFolder + name);
    if (!asset) throw TableError(std::string("table ") + kTableFolder + name + " is missing");
    return asset->text;
}

}  // namespace dressup

namespace {

// Returns a reference into the map, not a copy. It stays valid when other entries are added, but
// not once its own entry is erased.
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, const std::string& id, const char* what) {
    auto it = map.find(id);
    if (it == map.end())
        throw std::out_of_range(std::string(what) + " " + id + " is not in the table");
    return it->second;
}

}  // namespace

DressUpItemManager::DressUpItemManager()
    : DressUpItemManager(dressup::TableText(DRESS_ITEM_CONFIG), DressItemStateManager::Instance()) {
}

DressUpItemManager::DressUpItemManager(std::string_view tableText, DressItemStateManager& states)
    : states_(states) {
    items = dressup::ParseItemTable(tableText);
    for (const auto& item : items) {
        // A linear search keeps the types in table order without repeats: hair, shirt, hair gives
        // hair, shirt. DressOperation creates its parts from this list.
        if (std::find(allCategory.begin(), allCategory.end(), item.type) == allCategory.end())
            allCategory.push_back(item.type);
        itemDic[item.id] = item;
    }
}

const DressUpItem& DressUpItemManager::GetItemInfo(const std::string& id) const {
    return Lookup(itemDic, id, "dress-up item");
}

const std::string& DressUpItemManager::GetIcon(const std::string& id) const {
    return GetItemInfo(id).icon;
}

bool DressUpItemManager::GetVisible(const std::string& id) const { return GetItemInfo(id).visible; }

void DressUpItemManager::SetVisible(const std::string& id, bool visible) {
    GetItemInfo(id);  // unknown ids fail as in every look-up
    // Only the map's copy changes, and that is the one the look-ups read; the row in items keeps
    // the value from the table.
    itemDic[id].visible = visible;
}

// Goes straight to the state manager without a look-up in the item table, so the std::out_of_range
// of GetItemInfo does not arise here.
bool DressUpItemManager::IsLocked(const std::string& id) const { return states_.IsLocked(id); }

void DressUpItemManager::SetLockState(const std::string& id) { states_.AddUnlockItem(id); }

DressUpSuitManager::DressUpSuitManager()
    : DressUpSuitManager(dressup::TableText(DRESS_SUIT_CONFIG), DressUpItemManager::Instance(),
                         DressItemStateManager::Instance()) {}

// Both managers are held by reference and must outlive this object.
DressUpSuitManager::DressUpSuitManager(std::string_view tableText, DressUpItemManager& items,
                                       DressItemStateManager& states)
    : items_(items), states_(states) {
    dressSuitItems = dressup::ParseSuitTable(tableText);
    for (const auto& suit : dressSuitItems) suitItem[suit.id] = suit;
}

const DressUpSuit& DressUpSuitManager::GetInfo(const std::string& id) const {
    return Lookup(suitItem, id, "dress-up suit");
}

const std::string& DressUpSuitManager::GetIcon(const std::string& id) const {
    return GetInfo(id).icon;
}

const std::optional<std::vector<std::string>>& DressUpSuitManager::GetItems(
    const std::string& id) const {
    return GetInfo(id).itemIds;
}

bool DressUpSuitManager::IsLocked(const std::string& id) const {
    const auto& ids = GetItems(id);
    // One locked item is enough: a suit of a and b with only b locked is locked.
    return ids && std::any_of(ids->begin(), ids->end(),
                              [&](const std::string& item) { return items_.IsLocked(item); });
}

bool DressUpSuitManager::GetVisible(const std::string& id) const {
    const auto& ids = GetItems(id);
    // Stops at the first hidden item. An item id reached here that the item table lacks throws
    // from the item look-up.
    return !ids || std::all_of(ids->begin(), ids->end(),
                               [&](const std::string& item) { return items_.GetVisible(item); });
}

void DressUpSuitManager::Unlock(const std::string& id) {
    // An unknown suit throws before any item is unlocked, and a suit without items unlocks
    // nothing.
    if (const auto& ids = GetItems(id))
        for (const auto& item : *ids) states_.AddUnlockItem(item);
}
