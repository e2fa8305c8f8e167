/*
 * Reads the category table and filters each category's ids down to those its tab shows.
 * DressUpConfig::ListedIds fetches the ids through the cached table and passes them, with the two
 * shared managers, to the free ListedIds. That one takes its managers as arguments and keeps the
 * order of the ids.
 */
#include "dressup/dress_up_config.h"

#include "model/projects/json_fields.h"

namespace dressup {
namespace {

// The spellings must match those of NameOfCategory, since GetIdsFromCategory uses its result as a
// key into the table built from this list.
constexpr const char* kCategoryNames[] = {"FACE", "HAIR", "CLOTH", "JEWELRY"};

}  // namespace

const char* NameOfCategory(UICategory category) {
    switch (category) {
        case UICategory::FACE:
            return "FACE";
        case UICategory::HAIR:
            return "HAIR";
        case UICategory::CLOTH:
            return "CLOTH";
        case UICategory::JEWELRY:
            return "JEWELRY";
        case UICategory::NONE:
            break;
    }
    throw std::out_of_range("the category NONE has no list");
}

std::map<std::string, std::vector<std::string>> ParseCategoryTable(std::string_view text) {
    std::map<std::string, std::vector<std::string>> table;
    try {
        const projects::Json json = projects::ParseJson(text);
        projects::JsonObject o(json, "");
        for (const char* name : kCategoryNames) {
            auto ids = o.OptionalTextList(name);
            // TableError is not a FormatError, so it passes the catch below unchanged.
            if (!ids) throw TableError(std::string("category table lacks ") + name);
            table[name] = std::move(*ids);
        }
    } catch (const projects::FormatError& e) {
        throw TableError(std::string("category table: ") + e.what());
    }
    return table;
}

std::vector<std::string> ListedIds(UICategory category, const std::vector<std::string>& ids,
                                   const DressUpItemManager& items,
                                   const DressUpSuitManager& suits) {
    const bool ofSuits = category == UICategory::FACE || category == UICategory::CLOTH;
    std::vector<std::string> listed;
    for (const auto& id : ids) {
        const bool always = category == UICategory::CLOTH && id == DressUpConfig::CLOTH_DEFAULT;
        // CLOTH_DEFAULT is settled before any look-up, so it needs no row in the suit table. CLOTH
        // ids CLOTH_DEFAULT, a, b with b locked give CLOTH_DEFAULT, a if a is visible.
        const bool shown = always || (ofSuits ? !suits.IsLocked(id) && suits.GetVisible(id)
                                              : !items.IsLocked(id) && items.GetVisible(id));
        if (shown) listed.push_back(id);
    }
    return listed;
}

}  // namespace dressup

const std::map<std::string, std::vector<std::string>>& DressUpConfig::categoryConfig() {
    // Set on the first call only. If reading or parsing throws, the static stays unset and the
    // next call tries again.
    static const auto table = dressup::ParseCategoryTable(dressup::TableText(UI_CATEGORY_CONFIG));
    return table;
}

const std::vector<std::string>& DressUpConfig::GetIdsFromCategory(UICategory category) {
    return categoryConfig().at(dressup::NameOfCategory(category));
}

std::vector<std::string> DressUpConfig::ListedIds(UICategory category) {
    return dressup::ListedIds(category, GetIdsFromCategory(category),
                              DressUpItemManager::Instance(), DressUpSuitManager::Instance());
}
