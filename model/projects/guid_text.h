#pragma once
// The form of the ids that name files and folders of a project.
#include <string_view>

namespace projects {

// A GUID in its 36-character lower-case text form, digits in groups of 8, 4, 4,
// 4 and 12 joined by hyphens: the form of every project, scene, clip and
// character id the app makes.
bool IsGuidText(std::string_view text);

}  // namespace projects
