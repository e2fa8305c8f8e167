/*
 * Reads a lesson's description through an exchangeable source and gives tolerant access to its
 * steps. LoadDescription and ReadInteger throw on bad data, whereas StepTypeOf and StepDetail
 * answer -1 or null, so a caller can walk a step list and pass over steps it does not know.
 */
#include "lessons/course/lesson_description.h"

#include <charconv>
#include <stdexcept>

#include "framework/core/assets_loader.h"

namespace lessons {

using nlohmann::json;

DescriptionSource PackagedDescriptions() {
    return [](const std::string& lessonId) -> std::optional<std::string> {
        auto asset = AssetsLoader::Load<engine::TextAsset>("Configs/InteractiveLesson/" + lessonId);
        if (!asset) return std::nullopt;
        return asset->text;
    };
}

json LoadDescription(const DescriptionSource& source, const std::string& lessonId) {
    std::optional<std::string> text = source ? source(lessonId) : std::nullopt;
    if (!text) throw std::runtime_error("the lesson " + lessonId + " has no description");
    // Parsing without exceptions yields a discarded value for bad JSON, so each kind of damage
    // ends in the same error.
    json root = json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_array() || root.empty() || !root[0].is_object())
        throw std::runtime_error("the description of lesson " + lessonId + " is damaged");
    return root[0];
}

int ReadInteger(const json& value, const std::string& what) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        // The whole text must be the number: "12" gives 12, while "12m", " 12", an empty text and
        // a value too large for int throw.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return number;
    }
    throw std::runtime_error(what + " is not a number");
}

int StepTypeOf(const json& step) {
    if (!step.is_object() || !step.contains("type")) return -1;
    try {
        return ReadInteger(step["type"], "type");
    } catch (const std::runtime_error&) {
        return -1;
    }
}

// The result points into the given step, so it is valid only while that step lives unchanged; do
// not pass a temporary.
const json* StepDetail(const json& step) {
    const int type = StepTypeOf(step);
    const char* key = type == static_cast<int>(StepType::INTERACTIVE_VIDEO)
                          ? "interactiveVideoDetail"
                      : type == static_cast<int>(StepType::FF) ? "kidsFFDetail"
                                                               : nullptr;
    if (!key) return nullptr;
    auto found = step.find(key);
    return found != step.end() && found->is_object() ? &*found : nullptr;
}

}  // namespace lessons
