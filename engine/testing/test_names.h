#pragma once
// Readable, stable names for the cases of parameterised suites: gtest allows
// only letters, digits and underscores, and without a name a case is shown by
// its raw bytes.
#include <cctype>
#include <string>
#include <string_view>

namespace engine::test {

// text with every character that a test name may not hold written as its
// hexadecimal code ("2.5" gives "2x2E5"); "empty" for no text.
inline std::string TestNamePart(std::string_view text) {
    if (text.empty()) return "empty";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else {
            name += 'x';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return name;
}

}  // namespace engine::test
