#pragma once
#include <string>

namespace engine {
// A fresh random GUID: 36 characters, lower-case hex digits 8-4-4-4-12.
std::string NewGuid();
}  // namespace engine
