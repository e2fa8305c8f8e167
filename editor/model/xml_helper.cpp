/*
 * Converts event programs to XML text and back through a pugixml tree. Writing goes down from the
 * root over the events and recursively through nested blocks; reading parses the whole text first,
 * then walks the same shape. ForEachMember does the field matching for the records read, and one
 * Where, passed by reference, is updated on the way down so that a bad value raises an
 * XmlReadError naming its place. The two halves mirror each other: element names, enum names and
 * float spellings must change on both sides together.
 */
#include "editor/model/xml_helper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

namespace {

// Writer and reader share these two names. With another root name, texts already stored are
// rejected; with another pair name, their parameters are silently skipped.
constexpr const char* kRoot = "ArrayOfKEvent";
constexpr const char* kPairElement = "SerializeableKeyValueOfStringString";

// ---- writing ----

class StringWriter : public pugi::xml_writer {
  public:
    // Keeps a reference, so the string must outlive the writer.
    explicit StringWriter(std::string& out) : out_(out) {}
    // pugixml hands over the output in pieces, hence append rather than assign.
    void write(const void* data, size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

// The length is passed along because a string_view need not end in a null character.
void AddText(pugi::xml_node parent, const char* name, std::string_view text) {
    parent.append_child(name).text().set(text.data(), text.size());
}

// XML Schema float form: the shortest text that reads back to the same value.
std::string FloatText(float value) {
    // to_chars would write "nan" and "inf"; the schema spellings are the ones ReadFloat compares
    // with.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The shortest form of a float is brief, -1.1754944e-38 taking 14 characters, so 32 are enough
    // and the error needs no check.
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

// Calls itself for nested blocks. A missing child list writes no element while an empty list
// writes an empty one, so ReadBlock can tell the two apart.
void WriteBlock(pugi::xml_node parent, const BlockData& block) {
    pugi::xml_node node = parent.append_child("BlockData");
    if (!block.id.empty()) AddText(node, "id", block.id);
    AddText(node, "kind", BlockKindName(block.kind));
    if (!block.type.empty()) AddText(node, "type", block.type);
    AddText(node, "disabled", block.disabled ? "true" : "false");
    if (block.childBlocks) {
        pugi::xml_node children = node.append_child("childBlocks");
        for (const BlockData& child : *block.childBlocks) WriteBlock(children, child);
    }
    pugi::xml_node pairs = node.append_child("customSerialized");
    for (const auto& [key, value] : block.blockParams) {
        pugi::xml_node entry = pairs.append_child(kPairElement);
        AddText(entry, "key", key);
        AddText(entry, "value", value);
    }
}

void WriteEvent(pugi::xml_node parent, const KEvent& event) {
    pugi::xml_node node = parent.append_child("KEvent");
    if (!event.id.empty()) AddText(node, "id", event.id);
    if (event.type) {
        AddText(node, "type", KEventTypeName(*event.type));
    } else {
        // An event without a type is marked nil instead of being left blank, because ReadEnum
        // would reject a blank name; ReadEvent skips nil elements. The xsi prefix is declared on
        // the root by Serialize.
        node.append_child("type").append_attribute("xsi:nil").set_value("true");
    }
    if (event.blocksData) {
        pugi::xml_node blocks = node.append_child("blocksData");
        for (const BlockData& block : *event.blocksData) WriteBlock(blocks, block);
    }
    AddText(node, "scrollPosition", FloatText(event.scrollPosition));
}

// ---- reading ----

// Where a read is: the program's number and the block's numbers down the tree
// ("KEvent 2, block 1.3"), spelt out only when the read fails.
struct Where {
    int event = 0;
    // One entry for each block list now being read, outermost first; ReadBlocks adds and removes
    // them. An entry counts from 1 and is 0 until the first block of its list is reached.
    std::vector<int> blocks;

    std::string Text() const {
        std::string text = "KEvent " + std::to_string(event);
        for (std::size_t level = 0; level < blocks.size(); ++level)
            text += (level == 0 ? ", block " : ".") + std::to_string(blocks[level]);
        return text;
    }
};

// Being noreturn, it lets ReadBool and ReadEnum end in a call to it without returning a value.
[[noreturn]] void Fail(const Where& where, const std::string& what) {
    throw XmlReadError(where.Text() + ": " + what);
}

// The text of an element: its character data and CDATA sections joined.
std::string TextOf(pugi::xml_node node) {
    std::string text;
    // CDATA sections or child elements can split the text into several nodes. Text inside child
    // elements is not included.
    for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += part.value();
    }
    return text;
}

// Returns a view into the argument, so callers keep the string in a variable while they use the
// result. With one blank on either side of "1.5", first is 1 and the last match is 3, giving 3 - 1
// + 1 = 3 characters.
std::string_view Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Compares only the part of the attribute name after the last colon, so any prefix, or none, is
// accepted. The first attribute named nil decides.
bool IsNil(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const char* name = attribute.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, "nil") == 0) {
            const std::string_view value = Trimmed(attribute.value());
            return value == "true" || value == "1";
        }
    }
    return false;
}

float ReadFloat(pugi::xml_node node, const Where& where) {
    const std::string whole = TextOf(node);
    std::string_view text = Trimmed(whole);
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    // from_chars does not accept a leading plus sign, which the schema form allows.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.5x" stops at the x and fails, and so does a value
    // outside the float range, such as 1e99.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(where, "\"" + std::string(text) + "\" is not a float");
    return value;
}

// Accepts the four schema spellings, case-sensitively, with blanks around them. The error quotes
// the text untrimmed.
bool ReadBool(pugi::xml_node node, const Where& where) {
    const std::string text = TextOf(node);
    const std::string_view value = Trimmed(text);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    Fail(where, "\"" + text + "\" is neither true nor false");
}

// Compares with the names from the same function the writer uses. The text is not trimmed, so a
// blank beside the name makes it unknown.
template <class Enum, std::size_t N>
Enum ReadEnum(pugi::xml_node node, const std::array<Enum, N>& all, const char* (*name)(Enum),
              const char* what, const Where& where) {
    const std::string text = TextOf(node);
    for (Enum value : all) {
        if (text == name(value)) return value;
    }
    Fail(where, "unknown " + std::string(what) + " \"" + text + "\"");
}

// The values the reader knows. A new enumerator has to be added here as well, or Serialize writes
// its name and reading that text back fails.
constexpr std::array kAllKinds{BlockKind::COMMON, BlockKind::SURROUNDING, BlockKind::EVENT,
                               BlockKind::THEN};
constexpr std::array kAllEventTypes{KEventType::onEnterScene, KEventType::onActorClicked,
                                    KEventType::onReceiveBroadcast, KEventType::onFace};

// Walks the member elements of one record, each at most once; unknown ones are skipped.
template <class Handler>
void ForEachMember(pugi::xml_node record, const Where& where,
                   std::initializer_list<const char*> members, Handler&& handle) {
    // Elements are handled in document order, not in the order of members. A missing one causes no
    // call, so its field keeps its default.
    unsigned seen = 0;  // one bit per member; records have at most six
    for (pugi::xml_node child : record.children()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t index = 0;
        for (const char* member : members) {
            if (std::strcmp(child.name(), member) == 0) break;
            ++index;
        }
        if (index == members.size()) continue;
        // The index in members selects the bit: a block's "kind" has index 1 and sets the bit of
        // value 2, so a second "kind" finds it set and fails.
        if (seen & (1u << index)) Fail(where, "<" + std::string(child.name()) + "> appears twice");
        seen |= 1u << index;
        handle(child.name(), child);
    }
}

bool Is(const char* name, const char* member) { return std::strcmp(name, member) == 0; }

// The optional separates an empty key, which is accepted, from a missing or nil one, which fails.
// A missing or nil value reads as an empty string. Neither text is trimmed.
std::vector<SerializeableKeyValue<std::string, std::string>> ReadPairs(pugi::xml_node node,
                                                                       const Where& where) {
    std::vector<SerializeableKeyValue<std::string, std::string>> pairs;
    for (pugi::xml_node entry : node.children(kPairElement)) {
        std::optional<std::string> key;
        std::string value;
        ForEachMember(entry, where, {"key", "value"}, [&](const char* name, pugi::xml_node member) {
            if (IsNil(member)) return;
            if (Is(name, "key")) key = TextOf(member);
            if (Is(name, "value")) value = TextOf(member);
        });
        if (!key) Fail(where, "a parameter has no key");
        pairs.push_back({std::move(*key), std::move(value)});
    }
    return pairs;
}

// Declared ahead because ReadBlock and ReadBlocks call each other.
std::vector<BlockData> ReadBlocks(pugi::xml_node list, Where& where);

BlockData ReadBlock(pugi::xml_node node, Where& where) {
    constexpr int kMaxDepth = XmlHelper<std::vector<KEvent>>::kMaxBlockDepth;
    // The number of open lists is the block's depth, 1 for a block directly in an event. Depth
    // kMaxDepth still passes and one more fails, before any member is read, which bounds the
    // recursion.
    if (int(where.blocks.size()) > kMaxDepth)
        Fail(where, "blocks nested deeper than " + std::to_string(kMaxDepth) + " levels");
    BlockData block;
    ForEachMember(node, where,
                  {"id", "kind", "type", "disabled", "childBlocks", "customSerialized"},
                  [&](const char* name, pugi::xml_node member) {
                      if (Is(name, "id")) block.id = TextOf(member);
                      if (Is(name, "kind"))
                          block.kind = ReadEnum(member, kAllKinds, BlockKindName, "kind", where);
                      if (Is(name, "type")) block.type = TextOf(member);
                      if (Is(name, "disabled")) block.disabled = ReadBool(member, where);
                      // A nil list is treated like a missing one; an element with no blocks in it
                      // gives an empty list.
                      if (Is(name, "childBlocks") && !IsNil(member))
                          block.childBlocks = ReadBlocks(member, where);
                      if (Is(name, "customSerialized")) {
                          // An invalid_argument thrown while the pairs are taken over becomes an
                          // XmlReadError that also tells the place.
                          try {
                              block.setCustomSerialized(ReadPairs(member, where));
                          } catch (const std::invalid_argument& repeated) {
                              Fail(where, repeated.what());
                          }
                      }
                  });
    return block;
}

// The blocks of a list, one level below `where`.
std::vector<BlockData> ReadBlocks(pugi::xml_node list, Where& where) {
    std::vector<BlockData> blocks;
    where.blocks.push_back(0);
    for (pugi::xml_node node : list.children("BlockData")) {
        // Counted before the block is read, so that a failure inside it carries its own number.
        // Elements with other names are neither read nor counted.
        ++where.blocks.back();
        blocks.push_back(ReadBlock(node, where));
    }
    where.blocks.pop_back();
    return blocks;
}

// No block list is open here, so a bad type or scroll position is reported with the event number
// alone.
KEvent ReadEvent(pugi::xml_node node, Where& where) {
    KEvent event;
    ForEachMember(node, where, {"id", "type", "blocksData", "scrollPosition"},
                  [&](const char* name, pugi::xml_node member) {
                      if (Is(name, "id")) event.id = TextOf(member);
                      if (Is(name, "type") && !IsNil(member))
                          event.type =
                              ReadEnum(member, kAllEventTypes, KEventTypeName, "event type", where);
                      if (Is(name, "blocksData") && !IsNil(member))
                          event.blocksData = ReadBlocks(member, where);
                      if (Is(name, "scrollPosition"))
                          event.scrollPosition = ReadFloat(member, where);
                  });
    return event;
}

}  // namespace

std::string XmlHelper<std::vector<KEvent>>::Serialize(const std::vector<KEvent>& events) {
    pugi::xml_document document;
    // With a declaration node in the tree, save does not add one of its own.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    root.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    for (const KEvent& event : events) WriteEvent(root, event);
    std::string text;
    StringWriter writer(text);
    // Indentation goes between elements and not around text, so the stored values are unchanged by
    // it.
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text;
}

std::vector<KEvent> XmlHelper<std::vector<KEvent>>::DeSerializer(std::string_view text) {
    // Checked before parsing, so an oversized text costs no tree. Exactly kMaxTextBytes is still
    // accepted.
    if (text.size() > kMaxTextBytes)
        throw XmlReadError("stored programs of " + std::to_string(text.size()) +
                           " bytes exceed the limit of " + std::to_string(kMaxTextBytes));
    // Line ends are kept as they stand, so that a value holding a carriage return
    // reads back as it was written; blank-only texts are kept for the same reason.
    constexpr unsigned kParse =
        (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    pugi::xml_document document;
    // The encoding is fixed to UTF-8 whatever the declaration says. The buffer is copied, so the
    // tree does not depend on text.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kParse, pugi::encoding_utf8);
    // A text without any element, the empty text included, counts as a parse error and ends here.
    if (!parsed)
        throw XmlReadError("malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                           parsed.description());
    const pugi::xml_node root = document.document_element();
    if (!Is(root.name(), kRoot))
        throw XmlReadError("the root element is <" + std::string(root.name()) + ">, not <" + kRoot +
                           ">");
    std::vector<KEvent> events;
    Where where;
    // Other elements under the root are skipped without being counted; a root with no events gives
    // an empty list.
    for (pugi::xml_node node : root.children("KEvent")) {
        ++where.event;
        events.push_back(ReadEvent(node, where));
    }
    return events;
}
