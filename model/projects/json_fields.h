#pragma once
// Reading and writing the app's JSON files field by field. Every reader names
// the place of a bad value ("scenesInfo[1].actors[0].position.x"), so a damaged
// file is reported by what is wrong in it.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace projects {

// Keys keep the order they were written in.
using Json = nlohmann::ordered_json;

// The text is not a file of the expected form.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Files nested deeper than this are damaged: none of the app's files comes near.
inline constexpr int kMaxJsonDepth = 64;

// A JSON value; a syntax error, a number beyond a double's range or deeper
// nesting is a FormatError.
Json ParseJson(std::string_view text);
// The compact form, no blanks or line breaks; text that is not UTF-8 is replaced,
// never refused, so a save never fails on a name.
std::string DumpJson(const Json& value);

// A float as a JSON number written with the float's own shortest digits (0.1, not
// 0.100000001); values that are not finite become 0, which JSON cannot hold.
Json FloatJson(float value);
// {"x": …, "y": …, "z": …}
Json Vector3Json(const glm::vec3& value);

// One JSON object being read, with its place in the file.
class JsonObject {
  public:
    // FormatError unless value is an object.
    JsonObject(const Json& value, std::string where);

    const std::string& where() const { return where_; }
    bool Has(const char* key) const;

    // Absent keys give the default: "" / 0 / false / (0, 0, 0) / an empty list. A
    // value of another kind, a number with a fraction or outside the type's range
    // is a FormatError.
    std::string Text(const char* key) const;
    float Float(const char* key) const;
    int Int(const char* key) const;
    bool Bool(const char* key) const;
    glm::vec3 Vector3(const char* key) const;
    std::vector<std::string> TextList(const char* key) const;

    // Absent and null are both nothing.
    std::optional<std::string> OptionalText(const char* key) const;
    std::optional<std::vector<std::string>> OptionalTextList(const char* key) const;

    // Reads every element of the array under key with read(JsonObject) in order;
    // absent or null is the empty list.
    template <class Read>
    auto ObjectList(const char* key, Read read) const {
        using Item = decltype(read(std::declval<const JsonObject&>()));
        std::vector<Item> items;
        const Json* array = Array(key);
        if (!array) return items;
        items.reserve(array->size());
        for (size_t i = 0; i < array->size(); ++i)
            items.push_back(read(JsonObject((*array)[i], Place(key, i))));
        return items;
    }

    // As ObjectList, but absent or null is nothing.
    template <class Read>
    auto OptionalObjectList(const char* key, Read read) const
        -> std::optional<decltype(ObjectList(key, read))> {
        if (!Array(key)) return std::nullopt;
        return ObjectList(key, read);
    }

    // A member object, or an empty one when absent.
    JsonObject Object(const char* key) const;

  private:
    const Json* Find(const char* key) const;  // null when absent or null
    const Json* Array(const char* key) const;
    std::string Place(const char* key) const;
    std::string Place(const char* key, size_t index) const;
    [[noreturn]] void Fail(const char* key, const char* expected) const;

    const Json* value_;
    std::string where_;
};

}  // namespace projects
