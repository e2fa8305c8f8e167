/*
 * Converts the two course lists between JSON text and records. Both parsers go through ParseArray
 * and then fill each record with the Read helpers, which leave a field's default alone when its
 * key is absent or null. The first wrong value throws through Wrong, so a caller gets the complete
 * list or none of it.
 */
#include "lessons/course/lesson_files.h"

#include <nlohmann/json.hpp>

namespace lessons {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The position is put before the reason, as in "lesson 2.index: not a whole number", with lessons
// counted from 0.
[[noreturn]] void Wrong(const std::string& where, const char* what) {
    throw LessonFileError(where + ": " + what);
}

json ParseArray(std::string_view text, const char* file) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Wrong(file, "not JSON");
    if (!root.is_array()) Wrong(file, "not a list");
    return root;
}

// Only JSON integers pass: 3.0, "3" and true are errors here, unlike in ReadInteger, which accepts
// a number written as text.
void ReadInt(const json& object, const char* key, int& into, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_number_integer()) Wrong(where + "." + key, "not a whole number");
    into = found->get<int>();
}

void ReadText(const json& object, const char* key, std::string& into, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_string()) Wrong(where + "." + key, "not a text");
    into = found->get<std::string>();
}

void ReadState(const json& object, const char* key, LessonState& into, const std::string& where) {
    // Starting from the current state keeps the default when the key is missing.
    int value = static_cast<int>(into);
    ReadInt(object, key, value, where);
    into = static_cast<LessonState>(value);  // unknown values are kept; the page reports them
}

}  // namespace

std::vector<LessonInfo> ParseLessonList(std::string_view text) {
    const json root = ParseArray(text, "newbieLessonProject_list.json");
    std::vector<LessonInfo> lessons;
    for (size_t i = 0; i < root.size(); ++i) {
        const std::string where = "lesson " + std::to_string(i);
        const json& entry = root[i];
        if (!entry.is_object()) Wrong(where, "not an object");
        LessonInfo lesson;
        ReadInt(entry, "index", lesson.index, where);
        ReadText(entry, "packageId", lesson.packageId, where);
        ReadState(entry, "packageState", lesson.packageState, where);
        ReadText(entry, "lessonId", lesson.lessonId, where);
        ReadState(entry, "lessonState", lesson.lessonState, where);
        // Each inner list stays a group of its own, even when empty: [["a","b"],[]] gives two
        // groups, the second without ids.
        if (auto awards = entry.find("awards"); awards != entry.end() && !awards->is_null()) {
            if (!awards->is_array()) Wrong(where + ".awards", "not a list");
            for (const json& group : *awards) {
                if (!group.is_array()) Wrong(where + ".awards", "not a list of lists");
                std::vector<std::string> ids;
                for (const json& id : group) {
                    if (!id.is_string()) Wrong(where + ".awards", "an item id is not a text");
                    ids.push_back(id.get<std::string>());
                }
                lesson.awards.push_back(std::move(ids));
            }
        }
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

// Writes only the fields of LessonInfo, so other keys found in a file that was parsed and is
// written back are lost.
std::string LessonListText(const std::vector<LessonInfo>& lessons) {
    // The plain json type would sort the keys by name; ordered_json keeps the order in which they
    // are assigned below.
    ordered_json root = ordered_json::array();
    for (const LessonInfo& lesson : lessons) {
        ordered_json entry;
        entry["index"] = lesson.index;
        entry["packageId"] = lesson.packageId;
        entry["packageState"] = static_cast<int>(lesson.packageState);
        entry["lessonId"] = lesson.lessonId;
        entry["lessonState"] = static_cast<int>(lesson.lessonState);
        // A lesson without awards is written with an empty list, which ParseLessonList reads back
        // as the same record.
        entry["awards"] = lesson.awards;
        root.push_back(std::move(entry));
    }
    return root.dump();
}

// Checks the kinds of the values only. Whether a lesson id can serve as a folder name is left to
// IsPlainName, which StartLoad applies to the id it is given.
std::vector<InteractiveLessonListConfig> ParseInteractiveCatalogue(std::string_view text) {
    const json root = ParseArray(text, "InteractiveLessonConfig.json");
    std::vector<InteractiveLessonListConfig> catalogue;
    for (size_t i = 0; i < root.size(); ++i) {
        const std::string where = "catalogue entry " + std::to_string(i);
        const json& entry = root[i];
        if (!entry.is_object()) Wrong(where, "not an object");
        InteractiveLessonListConfig config;
        ReadInt(entry, "index", config.index, where);
        ReadText(entry, "packageId", config.packageId, where);
        ReadText(entry, "lessonId", config.lessonId, where);
        ReadText(entry, "name", config.name, where);
        ReadText(entry, "preview", config.preview, where);
        catalogue.push_back(std::move(config));
    }
    return catalogue;
}

// Both kinds of slash are refused whatever the platform. The zero character needs its own search,
// since the set of separators is a C string that ends at one, and a path handed on as a C string
// would be cut off there. "a.zip" and "..a" pass, "a/b" and ".." do not.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace lessons
