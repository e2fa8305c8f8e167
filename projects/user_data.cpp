/*
 * Converts user data to JSON text and back. UserDataText and ParseUserData mirror each other, as
 * do ToJson and PackageFrom, so a key renamed or added on one side must change on the other or the
 * field is lost between saving and loading.
 */
#include "projects/user_data.h"

#include "model/projects/json_fields.h"

namespace projects {
namespace {

// An unset value is written as an explicit null, so its key is present in the output either way.
template <class T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json ToJson(const PackageData& p) {
    Json j = Json::object();
    j["packageId"] = OrNull(p.packageId);
    j["packageState"] = p.packageState;
    j["currentLessonId"] = OrNull(p.currentLessonId);
    j["currentLessonProgress"] = p.currentLessonProgress;
    j["lessonsCompleted"] = OrNull(p.lessonsCompleted);
    return j;
}

// The two integers are read with Int rather than an optional reader, matching ToJson, which writes
// them without OrNull.
PackageData PackageFrom(const JsonObject& o) {
    PackageData p;
    p.packageId = o.OptionalText("packageId");
    p.packageState = o.Int("packageState");
    p.currentLessonId = o.OptionalText("currentLessonId");
    p.currentLessonProgress = o.Int("currentLessonProgress");
    p.lessonsCompleted = o.OptionalTextList("lessonsCompleted");
    return p;
}

// Unset and empty stay distinct: no list becomes null, a list without packages becomes [].
Json PackagesJson(const std::optional<std::vector<PackageData>>& packages) {
    if (!packages) return nullptr;
    Json list = Json::array();
    for (const auto& p : *packages) list.push_back(ToJson(p));
    return list;
}

}  // namespace

std::string UserDataText(const UserData& d) {
    Json j = Json::object();
    j["userID"] = OrNull(d.userID);
    j["nickName"] = OrNull(d.nickName);
    j["gender"] = OrNull(d.gender);
    j["interactiveLesson"] = PackagesJson(d.interactiveLesson);
    j["newbieLesson"] = PackagesJson(d.newbieLesson);
    return DumpJson(j);
}

UserData ParseUserData(std::string_view text) {
    const Json json = ParseJson(text);
    JsonObject o(json, "");
    UserData d;
    d.userID = o.OptionalText("userID");
    d.nickName = o.OptionalText("nickName");
    d.gender = o.OptionalText("gender");
    // PackageFrom builds each element of the list.
    d.interactiveLesson = o.OptionalObjectList("interactiveLesson", PackageFrom);
    d.newbieLesson = o.OptionalObjectList("newbieLesson", PackageFrom);
    return d;
}

}  // namespace projects
