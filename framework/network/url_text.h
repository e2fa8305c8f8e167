#pragma once
// Text of web addresses and form bodies.
#include <string>
#include <string_view>

namespace framework {

// UTF-8 bytes percent-encoded, all but letters, digits and "-_.~".
std::string PercentEncode(std::string_view text);

// The address or form body with the value of every "token_auth" parameter
// left out ("token_auth=&..."), for log lines, thread names and error texts.
std::string WithoutTokenAuth(std::string_view text);

}  // namespace framework
