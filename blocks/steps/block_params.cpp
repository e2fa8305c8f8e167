/*
 * Turns the text of block parameters into typed values and throws std::invalid_argument for text
 * it rejects. Number parsing rests on std::from_chars, and a value must use up the whole text, so
 * "3x" is no number. ParseDecimal and ParseDuration both go through ParseFloat, which tries the
 * cheap ShortDecimal before the general parser.
 */
#include "blocks/steps/block_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "stage/helpers/engine_helper.h"

const EnumNameTable<TimeBlockOption, 6>& EnumNames(TimeBlockOption) {
    static constexpr EnumNameTable<TimeBlockOption, 6> names{{
        {"None", TimeBlockOption::None},
        {"One", TimeBlockOption::One},
        {"Two", TimeBlockOption::Two},
        {"Three", TimeBlockOption::Three},
        {"Four", TimeBlockOption::Four},
        {"Max", TimeBlockOption::Max},
    }};
    return names;
}

namespace BlockParams {

TimeBlockOption ParseTimeBlockOption(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    // from_chars reads digits the same in every locale.
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // "3" gives Three and "-1" gives None, while "0" and "6" are whole numbers without an option
    // and throw. Text that is not entirely a number, such as "three", goes on to the name lookup.
    if (!text.empty() && error == std::errc() && stop == end) {
        // The argument only selects the overload by its type; its value is not used.
        for (const auto& [name, option] : EnumNames(TimeBlockOption{}))
            if (static_cast<int>(option) == number) return option;
        throw std::invalid_argument("No wait option numbered " + std::string(text));
    }
    return Util::EngineHelper::ParseEnum<TimeBlockOption>(text);
}

namespace {

// Most numbers in blocks are short decimals ("0.5", "-2", "10.25"). With at
// most seven digits, the digits as a whole number and the power of ten both
// are exact floats, so one float division rounds as from_chars would, at a
// fraction of its cost: every timed block reads its seconds as it starts.
std::optional<float> ShortDecimal(std::string_view text) {
    static constexpr float powersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    std::size_t i = !text.empty() && text[0] == '-';
    uint32_t digits = 0;
    int count = 0, afterPoint = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros count as digits too. The limit keeps the whole number at or below
            // 9999999, under 2^24 (16777216), up to which a float holds every integer exactly.
            if (++count > 7) return std::nullopt;
            digits = digits * 10 + static_cast<uint32_t>(c - '0');
            afterPoint += point;
        } else if (c == '.' && !point && count > 0) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || (point && afterPoint == 0)) return std::nullopt;
    // For "10.25", digits is 1025 and afterPoint is 2, so the result is 1025 / 100 = 10.25.
    const float value = static_cast<float>(digits) / powersOfTen[afterPoint];
    return text[0] == '-' ? -value : value;
}

}  // namespace

float ParseFloat(std::string_view text) {
    if (std::optional<float> quick = ShortDecimal(text)) return *quick;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test; "1e999" fails earlier with
    // a range error. An exponent form in range, such as "1e3", passes as 1000.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument("'" + std::string(text) + "' is not a finite number");
    return value;
}

float ParseDecimal(std::string_view text) {
    std::string pointed(text);
    // Only a lone comma without a point is replaced, so "1,234" reads as 1.234, while "1,234.5"
    // and "1,2,3" keep their commas and throw.
    if (std::count(pointed.begin(), pointed.end(), ',') == 1 &&
        pointed.find('.') == std::string::npos)
        std::replace(pointed.begin(), pointed.end(), ',', '.');
    return ParseFloat(pointed);
}

int ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // A value too large for int sets error and throws instead of wrapping; "12.5" throws because
    // parsing stops at the point.
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
    return value;
}

float ParseDuration(const ParamMap& params) {
    const std::string* text = params.Find("DURATION");
    if (!text) throw std::invalid_argument("no \"DURATION\"");
    const float seconds = ParseFloat(*text);
    // Zero is allowed, so callers must cope with a duration of 0.
    if (seconds < 0.0f) throw std::invalid_argument("nothing lasts " + *text + " seconds");
    return seconds;
}

bool ParseBool(std::string_view text) {
    if (Util::detail::EqualsIgnoreCase(text, "true")) return true;
    if (Util::detail::EqualsIgnoreCase(text, "false")) return false;
    // Numbers are not accepted as truth values: "1" and "0" end here, as does empty text.
    throw std::invalid_argument("'" + std::string(text) + "' is neither true nor false");
}

}  // namespace BlockParams
