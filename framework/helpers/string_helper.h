#pragma once
// Text helpers shared by the table readers and the alerts.
#include <optional>
#include <string>
#include <vector>

class StringHelper {
  public:
    // True for no text or the empty text.
    static bool IsEmpty(const char* str) { return str == nullptr || *str == '\0'; }
    static bool IsEmpty(const std::string& str) { return str.empty(); }
    static bool IsEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

    // The lines of a table asset: every "\r" removed, white space trimmed at
    // both ends of the whole text, then split at each "\n". A blank line
    // inside the text gives an empty piece; the empty text gives one.
    static std::vector<std::string> SplitByLine(const std::string& data);
    // The pieces between separators, untrimmed: "a,,b" gives "a", "", "b"; the
    // empty text gives one empty piece.
    static std::vector<std::string> Split(const std::string& text, char separator);
    // Without white space at either end.
    static std::string Trim(const std::string& text);
};
