#pragma once
// The courses' shared vocabulary and their two list files.
//
// The beginner list ("newbieLessonProject_list.json", in the beginner-lesson
// folder) holds one record per lesson with its state; the course rewrites it
// whole after each completion. The interactive catalogue
// ("InteractiveLessonConfig.json", in the catalogue folder) lists the
// downloadable lessons; the app only reads it. Both are JSON arrays of
// objects whose keys are named like the fields below. Absent keys keep their
// defaults; a value of the wrong kind makes the whole file a LessonFileError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lessons {

enum class LessonType { Interactive = 0, Newbie = 1 };

// Stored as its number.
enum class LessonState { Completed = 0, Unlocked = 1, Locked = 2, Unavailable = 3 };

class LessonFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One lesson of the beginner course.
struct LessonInfo {
    int index = 0;
    std::string packageId;                              // stored only
    LessonState packageState = LessonState::Completed;  // stored only
    std::string lessonId;
    LessonState lessonState = LessonState::Locked;
    std::vector<std::vector<std::string>> awards;  // only the first list is granted

    bool operator==(const LessonInfo&) const = default;
};

// One entry of the interactive catalogue.
struct InteractiveLessonListConfig {
    int index = 0;  // must equal its position: the next lesson is found by position
    std::string packageId;
    std::string lessonId;
    std::string name;     // the card's title
    std::string preview;  // a picture in the catalogue folder's "Preview/"

    bool operator==(const InteractiveLessonListConfig&) const = default;
};

std::vector<LessonInfo> ParseLessonList(std::string_view text);
// Compact, keys in field order, the records in the order given.
std::string LessonListText(const std::vector<LessonInfo>& lessons);

std::vector<InteractiveLessonListConfig> ParseInteractiveCatalogue(std::string_view text);

// A name read from a lesson file that may name a file or folder: one plain path
// element (no separators, not "." or "..", not empty).
bool IsPlainName(std::string_view name);

}  // namespace lessons
