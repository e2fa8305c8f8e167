/*
 * Keeps a screen size of at least one pixel each way and parses sizes written like "800x600".
 */
#include "engine/screen.h"

#include <charconv>

namespace engine {

bool Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return false;
    width_ = width;
    height_ = height;
    return true;
}

namespace {

std::optional<int> ParsePositive(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "600x2" (left from "800x600x2") ends early and is
    // refused; a number too large for int reports an error.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<glm::ivec2> ParseScreenSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParsePositive(text.substr(0, x));
    auto h = ParsePositive(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace engine
