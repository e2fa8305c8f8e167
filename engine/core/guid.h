#pragma once
#include <string>
#include <string_view>

namespace engine {
// A fresh random GUID: 36 characters, lower-case hex digits 8-4-4-4-12.
std::string NewGuid();
// Whether text is a GUID in that form (upper-case hex digits too).
bool IsGuid(std::string_view text);
}  // namespace engine
