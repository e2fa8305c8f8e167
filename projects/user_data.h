#pragma once
// The learner's record in "UserData.json". Unlike the project files, absent
// texts and lists are saved as null and read back as absent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PackageData {
    std::optional<std::string> packageId;
    int packageState = 0;  // kept as read
    std::optional<std::string> currentLessonId;
    int currentLessonProgress = 0;
    std::optional<std::vector<std::string>> lessonsCompleted;  // none until the first completion

    bool operator==(const PackageData&) const = default;
};

struct UserData {
    std::optional<std::string> userID;
    std::optional<std::string> nickName;
    std::optional<std::string> gender;
    std::optional<std::vector<PackageData>> interactiveLesson;
    std::optional<std::vector<PackageData>> newbieLesson;

    bool operator==(const UserData&) const = default;
};

namespace projects {

std::string UserDataText(const UserData& data);
// FormatError when the text is no user data.
UserData ParseUserData(std::string_view text);

}  // namespace projects
