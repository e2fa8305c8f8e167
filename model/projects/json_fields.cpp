/*
 * Wraps the JSON library so that damaged input surfaces as FormatError and output has one compact
 * form. ParseJson builds the tree, and a JsonObject then views one object in it and hands out
 * typed copies of its members. The typed readers go through Find, which treats null like a missing
 * key, and report a bad value through a path that grows with each nested object or list index. A
 * JsonObject does not own its value, so the tree must outlive it.
 */
#include "model/projects/json_fields.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace projects {
namespace {

// The object is static because JsonObject keeps a pointer to it after Object returns.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The parser quotes the bytes it stopped at; a binary file must not put raw
// bytes into the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    return out;
}

}  // namespace

Json ParseJson(std::string_view text) {
    // Throwing from the callback stops the parse at the first level too deep. FormatError is not a
    // Json::exception, so it passes the catch below with its own message; returning true keeps the
    // value.
    Json::parser_callback_t depthGuard = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            throw FormatError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), depthGuard);
    } catch (const Json::exception& e) {
        // Any refusal of the parser is damage, a number beyond a double's range
        // (1e400) as much as a syntax error.
        throw FormatError("not JSON: " + Printable(e.what()));
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json FloatJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    // to_chars picks the fewest digits that give the same float back but writes no terminator,
    // which strtod needs. Widening the float directly would carry its rounding error into the
    // file.
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

Json Vector3Json(const glm::vec3& value) {
    Json v = Json::object();
    v["x"] = FloatJson(value.x);
    v["y"] = FloatJson(value.y);
    v["z"] = FloatJson(value.z);
    return v;
}

JsonObject::JsonObject(const Json& value, std::string where)
    : value_(&value), where_(std::move(where)) {
    if (!value.is_object())
        throw FormatError((where_.empty() ? std::string("the file") : where_) +
                          ": expected an object");
}

// Unlike the typed readers, this is true for a key whose value is null.
bool JsonObject::Has(const char* key) const { return value_->contains(key); }

const Json* JsonObject::Find(const char* key) const {
    auto it = value_->find(key);
    if (it == value_->end() || it->is_null()) return nullptr;
    return &*it;
}

// The root has an empty place, so its keys stand alone; deeper ones are joined, as "scenesInfo[1]"
// and "name" give "scenesInfo[1].name".
std::string JsonObject::Place(const char* key) const {
    return where_.empty() ? std::string(key) : where_ + "." + key;
}

std::string JsonObject::Place(const char* key, size_t index) const {
    return Place(key) + "[" + std::to_string(index) + "]";
}

void JsonObject::Fail(const char* key, const char* expected) const {
    throw FormatError(Place(key) + ": expected " + expected);
}

std::string JsonObject::Text(const char* key) const { return OptionalText(key).value_or(""); }

std::optional<std::string> JsonObject::OptionalText(const char* key) const {
    const Json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) Fail(key, "a text");
    return v->get<std::string>();
}

float JsonObject::Float(const char* key) const {
    const Json* v = Find(key);
    if (!v) return 0.0f;
    if (!v->is_number()) Fail(key, "a number");
    const double d = v->get<double>();
    // The range is tested before the cast, since converting a double beyond a float's range is
    // undefined; 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(key, "a number within the range of a float");
    return static_cast<float>(d);
}

int JsonObject::Int(const char* key) const {
    const Json* v = Find(key);
    if (!v) return 0;
    // The parser stores non-negative whole numbers as unsigned, so each kind is compared in its
    // own type before narrowing. 2147483648 falls through to Fail, and so does 3.0, which is
    // stored as a floating-point number.
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            const auto u = v->get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return static_cast<int>(u);
        } else {
            const auto i = v->get<int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return static_cast<int>(i);
        }
    }
    Fail(key, "a whole number within the range of a 32-bit integer");
}

bool JsonObject::Bool(const char* key) const {
    const Json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(key, "true or false");
    return v->get<bool>();
}

glm::vec3 JsonObject::Vector3(const char* key) const {
    const Json* v = Find(key);
    if (!v) return glm::vec3(0.0f);
    // Passing the place along makes a bad component read as "position.x". Missing components are
    // 0, so {"x": 1} gives (1, 0, 0).
    JsonObject xyz(*v, Place(key));
    return {xyz.Float("x"), xyz.Float("y"), xyz.Float("z")};
}

const Json* JsonObject::Array(const char* key) const {
    const Json* v = Find(key);
    if (v && !v->is_array()) Fail(key, "a list");
    return v;
}

std::vector<std::string> JsonObject::TextList(const char* key) const {
    return OptionalTextList(key).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> JsonObject::OptionalTextList(const char* key) const {
    const Json* array = Array(key);
    if (!array) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const Json& item = (*array)[i];
        // A null element is refused, although null in place of the whole list counts as absent.
        if (!item.is_string()) throw FormatError(Place(key, i) + ": expected a text");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

JsonObject JsonObject::Object(const char* key) const {
    const Json* v = Find(key);
    return JsonObject(v ? *v : EmptyObject(), Place(key));
}

}  // namespace projects
