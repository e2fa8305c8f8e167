#include "framework/string_helper.h"

#include <algorithm>

std::vector<std::string> StringHelper::SplitByLine(const std::string& data) {
    std::string text;
    text.reserve(data.size());
    std::copy_if(data.begin(), data.end(), std::back_inserter(text),
                 [](char c) { return c != '\r'; });
    const char* whiteSpace = " \t\n\v\f";
    auto first = text.find_first_not_of(whiteSpace);
    auto last = text.find_last_not_of(whiteSpace);
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}
