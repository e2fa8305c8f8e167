/*
 * Turns a lesson's guide file into scenes with step entries, checking the shape as it goes.
 * ReadGuideFile finds the folder and reads the text, and ParseGuideFile walks "Subject" and wraps
 * each guide in a GuideEntry that keeps its own copy of the JSON and its place for messages. The
 * keys inside an entry are checked later, when a step asks for them, so a file that parses can
 * still fail while the steps are made.
 */
#include "lessons/runners/guide_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/files/file_util.h"
#include "projects/path_helper.h"

namespace lessons {

namespace {

// The reverse search ends one past the last non-blank. For all-blank text first is end() and last
// is begin(), so the comparison fails and the result is empty.
std::string Trimmed(const std::string& text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns a reference into object, so object must outlive the result. The type is tested first so
// that a list or a text is reported as no object, not as a missing key.
const nlohmann::json& Member(const nlohmann::json& object, const char* key,
                             const std::string& place) {
    if (!object.is_object()) throw GuideFileError(place + " is not an object");
    auto it = object.find(key);
    if (it == object.end()) throw GuideFileError(place + " has no \"" + key + "\"");
    return *it;
}

const nlohmann::json& ArrayMember(const nlohmann::json& object, const char* key,
                                  const std::string& place) {
    const nlohmann::json& value = Member(object, key, place);
    if (!value.is_array()) throw GuideFileError(place + "." + key + " is not a list");
    return value;
}

}  // namespace

std::string TextForm(const nlohmann::json& value, const std::string& place) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    if (value.is_number_float()) {
        std::string text = value.dump();
        // 2.0 reads "2", as a decimal text of the number would.
        if (text.ends_with(".0")) text.resize(text.size() - 2);
        // A fraction stays as dumped, so 2.5 gives "2.5".
        return text;
    }
    throw GuideFileError(place + " is not a text, number or boolean");
}

// A JSON true arrives here as "True" from TextForm and passes too. The message quotes the text
// before trimming.
bool ParseBool(const std::string& text, const std::string& place) {
    const std::string word = Lower(Trimmed(text));
    if (word == "true") return true;
    if (word == "false") return false;
    throw GuideFileError(place + " is \"" + text + "\", not true or false");
}

GuideEntry::GuideEntry(nlohmann::json object, std::string place)
    : object_(std::move(object)), place_(std::move(place)) {
    // Tests the members, since the parameters have been moved from by now.
    if (!object_.is_object()) throw GuideFileError(place_ + " is not an object");
}

const nlohmann::json& GuideEntry::Value(const char* key) const {
    return Member(object_, key, place_);
}

void GuideEntry::Fail(const char* key, const std::string& why) const {
    throw GuideFileError(place_ + "." + key + " " + why);
}

std::string GuideEntry::Text(const char* key) const {
    return TextForm(Value(key), place_ + "." + key);
}

bool GuideEntry::Bool(const char* key) const { return ParseBool(Text(key), place_ + "." + key); }

std::vector<std::string> GuideEntry::Texts(const char* key) const {
    const nlohmann::json& list = Value(key);
    if (!list.is_array()) Fail(key, "is not a list");
    std::vector<std::string> texts;
    for (size_t i = 0; i < list.size(); ++i)
        texts.push_back(TextForm(list[i], place_ + "." + key + "[" + std::to_string(i) + "]"));
    return texts;
}

std::vector<GuideScene> ParseGuideFile(const std::string& text) {
    // With exceptions off, bad JSON comes back as a discarded value, which the next line turns
    // into a GuideFileError.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw GuideFileError("the guide file is not JSON");
    const nlohmann::json& subject = ArrayMember(root, "Subject", "the guide file");
    std::vector<GuideScene> scenes;
    std::set<std::string> seen;
    for (size_t i = 0; i < subject.size(); ++i) {
        const std::string place = "Subject[" + std::to_string(i) + "]";
        GuideScene scene;
        scene.sceneId = TextForm(Member(subject[i], "KSceneId", place), place + ".KSceneId");
        // Ids are compared in text form, so 7 and "7" count as the same scene.
        if (!seen.insert(scene.sceneId).second)
            throw GuideFileError(place + ".KSceneId \"" + scene.sceneId + "\" is given twice");
        const nlohmann::json& guides = ArrayMember(subject[i], "Guides", place);
        // Copies the entry out of root, which ends with this function; the third guide of the
        // first scene gets the place "Subject[0].Guides[2]".
        for (size_t g = 0; g < guides.size(); ++g)
            scene.guides.emplace_back(guides[g], place + ".Guides[" + std::to_string(g) + "]");
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

std::string LessonFolder(const std::string& lessonId) {
    try {
        return PathHelper::NewbieLessonProjectPath(lessonId);
    } catch (const projects::UnsafePathError& error) {
        throw GuideFileError("the lesson id \"" + lessonId + "\" names no lesson folder");
    }
}

std::vector<GuideScene> ReadGuideFile(const std::string& lessonId) {
    // No separator is added, so the folder path has to end with one.
    const std::string file = LessonFolder(lessonId) + "Guide/Config.json";
    const auto text = engine::ReadTextFile(file);
    if (!text) throw GuideFileError("the guide file of lesson " + lessonId + " cannot be read");
    return ParseGuideFile(*text);
}

}  // namespace lessons
