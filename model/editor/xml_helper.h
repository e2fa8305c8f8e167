#pragma once
// The XML text in which saved actors keep their programs. Every member of a
// record is a child element named as the member, in declaration order; the text
// starts with an XML declaration, declares the XML Schema namespaces on the root
// and is indented by two blanks, as record serializers write it by default.
//
// Reading is tolerant where stored files may differ (members in any order,
// unknown elements skipped, missing ones read as not set) and strict where a
// guess would change a program (unknown enumerator names, repeated or missing
// parameter keys, a repeated member). Text from a downloaded lesson is outside
// input, so a read also refuses what it could not hold safely: texts past
// `kMaxTextBytes` and blocks nested deeper than `kMaxBlockDepth`.
//
// A write of what was read gives the same bytes as the write before it.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/editor/block_data.h"

// A stored program text that cannot be read. The message says what is wrong and
// where ("KEvent 2, block 1.3: unknown kind \"LOOP\"").
class XmlReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The codec of one stored type.
template <class T>
struct XmlHelper;

template <>
struct XmlHelper<std::vector<KEvent>> {
    static constexpr std::size_t kMaxTextBytes = std::size_t{8} << 20;
    static constexpr int kMaxBlockDepth = 64;

    static std::string Serialize(const std::vector<KEvent>& events);
    // Throws XmlReadError; nothing else escapes but a failed allocation.
    static std::vector<KEvent> DeSerializer(std::string_view text);
};
