/*
 * Cuts text into lines and pieces; SplitByLine chains the other two methods.
 */
#include "framework/helpers/string_helper.h"

#include <algorithm>

std::vector<std::string> StringHelper::SplitByLine(const std::string& data) {
    std::string text;
    text.reserve(data.size());
    std::copy_if(data.begin(), data.end(), std::back_inserter(text),
                 [](char c) { return c != '\r'; });
    // Trimming first removes the final line break, so "a\r\nb\r\n" gives "a" and "b" with no empty
    // last piece.
    return Split(Trim(text), '\n');
}

std::vector<std::string> StringHelper::Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    // The rest after the last separator is a piece too, so n separators give n + 1 pieces.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string StringHelper::Trim(const std::string& text) {
    const char* whiteSpace = " \t\n\v\f";
    auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}
