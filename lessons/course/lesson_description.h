#pragma once
// The description of an interactive lesson: the packaged text asset
// "Configs/InteractiveLesson/" + lesson id, a JSON array whose first element
// holds "resourceList" (the files to download, in order) and "linkList"
// (entries whose "normalDetail" -> "stepList" are the lesson's steps).
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lessons {

enum class StepType { INTERACTIVE_VIDEO = 8, FF = 13 };

// The description's text, or none when the lesson has no description.
using DescriptionSource = std::function<std::optional<std::string>(const std::string& lessonId)>;
// Reads the packaged asset.
DescriptionSource PackagedDescriptions();

// The description's first element; std::runtime_error when the lesson has
// none or it is not of that form (an array whose first element is an object).
nlohmann::json LoadDescription(const DescriptionSource& source, const std::string& lessonId);

// A number, or a text holding one; std::runtime_error otherwise.
int ReadInteger(const nlohmann::json& value, const std::string& what);

// The step's detail object for its type ("interactiveVideoDetail" or
// "kidsFFDetail"); null for another type or a missing detail.
const nlohmann::json* StepDetail(const nlohmann::json& step);
// The type of a step, or -1 when it has none that reads.
int StepTypeOf(const nlohmann::json& step);

}  // namespace lessons
