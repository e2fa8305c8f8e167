#include "framework/network/url_text.h"

#include <cctype>

namespace framework {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string WithoutTokenAuth(std::string_view text) {
    static constexpr std::string_view kName = "token_auth=";
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(kName, from);
        if (at == text.npos) break;
        // Only a parameter's own name: at the start, or after "?" or "&".
        const bool ownName = at == 0 || text[at - 1] == '?' || text[at - 1] == '&';
        const size_t valueStart = at + kName.size();
        out.append(text.substr(from, valueStart - from));
        from = valueStart;
        if (ownName) {
            const size_t valueEnd = text.find('&', valueStart);
            from = valueEnd == text.npos ? text.size() : valueEnd;
        }
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace framework
