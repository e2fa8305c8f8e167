#pragma once
// A lesson's guide file, "Guide/Config.json" of its folder: the scenes in the
// order they are played, each with its steps. Values are read in their text
// form (a string as it stands, a number as its decimal text, a boolean as
// "True" or "False"), so "GuideType": 3 and "GuideType": "3" are the same
// step; booleans are "true" or "false" in any letter case.
//
// Everything that does not follow these rules is a GuideFileError, raised
// while the lesson is built, before anything shows: its message names the
// place ("Subject[1].Guides[0].SingleDebug") and is fit for the child's alert
// and the log.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace lessons {

class GuideFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One step entry: the keys a step kind reads, each checked when read.
class GuideEntry {
  public:
    GuideEntry(nlohmann::json object, std::string place);

    const std::string& place() const { return place_; }
    // "GuideType" in its text form.
    std::string Kind() const { return Text("GuideType"); }
    std::string Text(const char* key) const;
    bool Bool(const char* key) const;
    // The text form of each element, in order.
    std::vector<std::string> Texts(const char* key) const;

  private:
    const nlohmann::json& Value(const char* key) const;
    [[noreturn]] void Fail(const char* key, const std::string& why) const;

    nlohmann::json object_;
    std::string place_;
};

struct GuideScene {
    std::string sceneId;  // "KSceneId": the scene's id in the lesson project
    std::vector<GuideEntry> guides;
};

// The text form of a JSON value; GuideFileError for an array, object or null.
std::string TextForm(const nlohmann::json& value, const std::string& place);
// "true"/"false" in any letter case, blanks around allowed.
bool ParseBool(const std::string& text, const std::string& place);

// The scenes of a guide file's text; a scene id given twice is an error.
std::vector<GuideScene> ParseGuideFile(const std::string& text);
// The guide file of the lesson in the beginner-lesson folder, parsed.
std::vector<GuideScene> ReadGuideFile(const std::string& lessonId);
// The lesson's folder (in the beginner-lesson folder); GuideFileError for an
// id that is no plain folder name.
std::string LessonFolder(const std::string& lessonId);

}  // namespace lessons
