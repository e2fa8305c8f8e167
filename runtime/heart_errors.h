#pragma once
// Missing keys are std::out_of_range, as for standard maps; this is the
// other half: a key stored twice where the runtime allows one.
#include <stdexcept>

namespace HeartMember {

class DuplicateKeyError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace HeartMember
