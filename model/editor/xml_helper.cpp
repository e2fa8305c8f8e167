/*
 * Turns a list of event programs into XML text and back. Writing appends to one string through
 * XmlText, recursing from program to block to child block. Reading parses the whole text with
 * pugixml, then walks the tree with ForEachMember, which hands each recognised element to the
 * record being filled. A record's array of member names and the enum beside it must keep the same
 * order, since a position in one is a value of the other. One Where is passed down the tree, so
 * that a failure can name the block being read.
 */
#include "model/editor/xml_helper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <pugixml.hpp>

namespace {

// Both names serve writing and reading. With another root name saved programs are refused; with
// another pair name they read back silently without their parameters.
constexpr const char* kRoot = "ArrayOfKEvent";
constexpr const char* kPairElement = "SerializeableKeyValueOfStringString";

// ---- writing ----

// The text laid out as an indenting XML document writer lays it out (two blanks
// a level, "<a />" for an element without content, "<a>text</a>" on one line),
// written straight into the string: building a document first costs several
// times the writing.
class XmlText {
  public:
    explicit XmlText(std::string& out) : out_(out) {}

    // An element of child elements, which `children` writes; "<name />" when
    // there are none. `attributes` is written as it stands.
    template <class Children>
    void Element(std::string_view name, bool empty, Children&& children,
                 std::string_view attributes = {}) {
        Indent();
        out_ += '<';
        out_ += name;
        out_ += attributes;
        // The callback is not run in this case, so `empty` must agree with what the callback would
        // write.
        if (empty) {
            out_ += " />\n";
            return;
        }
        out_ += ">\n";
        ++depth_;
        children();
        --depth_;
        Indent();
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    void Empty(std::string_view name, std::string_view attributes) {
        Element(
            name, true, [] {}, attributes);
    }
    void Text(std::string_view name, std::string_view text) {
        // Name and text share a line because a line break or indent inside the element would be
        // read back as part of the value.
        Indent();
        out_ += '<';
        out_ += name;
        out_ += '>';
        Escaped(text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

  private:
    void Indent() { out_.append(std::size_t(2) * depth_, ' '); }

    // Character data: markup characters as entities, control characters but
    // tab and line ends as two-digit character references. The text ends at a
    // NUL, which XML cannot hold.
    void Escaped(std::string_view text) {
        // `plain` is the start of the run not yet copied and `at` the character that ends it, so
        // each run goes out in one append. For "a&b" the run "a" is copied, then the entity, and
        // "b" follows after the loop.
        std::size_t plain = 0;
        std::size_t at = SkipPlain(text, 0);
        for (; at < text.size(); at = SkipPlain(text, at + 1)) {
            const auto ch = static_cast<unsigned char>(text[at]);
            out_.append(text.data() + plain, at - plain);
            plain = at + 1;
            if (ch == 0) return;
            if (ch == '&') {
                out_ += "&amp;";
            } else if (ch == '<') {
                out_ += "&lt;";
            } else if (ch == '>') {
                out_ += "&gt;";
            } else if (ch == '\t' || ch == '\n' || ch == '\r') {
                out_ += static_cast<char>(ch);
            } else {
                // Only codes 1 to 31 other than tab and line ends get here, so two digits are
                // enough: code 7 gives the digits 07.
                const char reference[] = {'&', '#', char('0' + ch / 10), char('0' + ch % 10), ';'};
                out_.append(reference, sizeof reference);
            }
        }
        out_.append(text.data() + plain, text.size() - plain);
    }

    // The parameter is unsigned so that the bytes of a UTF-8 sequence, 128 and up, count as plain.
    // As negative chars they would fall below 32.
    static bool IsPlain(unsigned char ch) {
        return ch >= 32 && ch != '&' && ch != '<' && ch != '>';
    }

    // The first character from `at` on that is not written as it stands; eight
    // at a time while none of them is (texts are mostly plain).
    static std::size_t SkipPlain(std::string_view text, std::size_t at) {
        // kOnes holds 1 in each of the eight bytes and kHighs 128, so kOnes times a character
        // repeats that character eight times.
        constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 255, kHighs = kOnes * 128;
        // Nonzero exactly when some byte of the word is zero. The XOR below makes a byte zero
        // where it equals the sought character. A borrow can also mark a byte next to a real hit,
        // so the result tells whether there is one, not where.
        auto hasZero = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word;
            // The text may start at any address, so the bytes are copied instead of read through a
            // cast pointer, which would break the alignment and aliasing rules.
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t special =
                ((word - kOnes * 32) & ~word & kHighs) | hasZero(word ^ (kOnes * '&')) |
                hasZero(word ^ (kOnes * '<')) | hasZero(word ^ (kOnes * '>'));
            // The first term above finds bytes under 32: a 9 less 32 wraps to 0xE9 with its high
            // bit set, while 'A' gives 33 without it, and ~word leaves out bytes from 128 up. The
            // loop below then finds the exact position, and also handles a tail shorter than eight
            // bytes.
            if (special) break;
        }
        while (at < text.size() && IsPlain(static_cast<unsigned char>(text[at]))) ++at;
        return at;
    }

    std::string& out_;
    int depth_ = 0;
};

// XML Schema float form: the shortest text that reads back to the same value.
std::string FloatText(float value) {
    // to_chars would write these values in lower case; ReadFloat looks for exactly the spellings
    // used here.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The shortest form of a float stays well under 32 characters, so the conversion cannot run
    // out of room.
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

// About what the text of the programs takes, so that it is not copied as it grows:
// a block with one parameter, a few levels down, takes some 400 bytes.
std::size_t CountBlocks(const std::vector<BlockData>& blocks) {
    // Counts all levels: a loop with two plain children counts as three.
    std::size_t count = blocks.size();
    for (const BlockData& block : blocks)
        if (block.childBlocks) count += CountBlocks(*block.childBlocks);
    return count;
}

std::size_t SizeHint(const std::vector<KEvent>& events) {
    std::size_t blocks = 0;
    for (const KEvent& event : events)
        if (event.blocksData) blocks += CountBlocks(*event.blocksData);
    // Only a reservation, so a low guess costs a reallocation and nothing else. One program of two
    // blocks reserves 256 + 128 + 896 = 1280 bytes.
    return 256 + 128 * events.size() + 448 * blocks;
}

void WriteBlock(XmlText& xml, const BlockData& block) {
    xml.Element("BlockData", false, [&] {
        // An empty id or type gets no element, and the reader then leaves the field at its empty
        // default. The members follow the order of kBlockMembers, which ForEachMember finds
        // fastest.
        if (!block.id.empty()) xml.Text("id", block.id);
        xml.Text("kind", BlockKindName(block.kind));
        if (!block.type.empty()) xml.Text("type", block.type);
        xml.Text("disabled", block.disabled ? "true" : "false");
        // Absent children get no element and an empty list gets an empty one, so the two stay
        // distinct when read back.
        if (block.childBlocks)
            xml.Element("childBlocks", block.childBlocks->empty(), [&] {
                for (const BlockData& child : *block.childBlocks) WriteBlock(xml, child);
            });
        xml.Element("customSerialized", block.blockParams.empty(), [&] {
            for (const auto& [key, value] : block.blockParams)
                xml.Element(kPairElement, false, [&] {
                    xml.Text("key", key);
                    xml.Text("value", value);
                });
        });
    });
}

void WriteEvent(XmlText& xml, const KEvent& event) {
    xml.Element("KEvent", false, [&] {
        if (!event.id.empty()) xml.Text("id", event.id);
        if (event.type) {
            xml.Text("type", KEventTypeName(*event.type));
        } else {
            // An event not yet chosen is written as nil, which the reader takes as no type. The
            // xsi prefix is declared on the root by Serialize.
            xml.Empty("type", " xsi:nil=\"true\"");
        }
        if (event.blocksData)
            xml.Element("blocksData", event.blocksData->empty(), [&] {
                for (const BlockData& block : *event.blocksData) WriteBlock(xml, block);
            });
        xml.Text("scrollPosition", FloatText(event.scrollPosition));
    });
}

// ---- reading ----

// Where a read is: the program's number and the block's numbers down the tree
// ("KEvent 2, block 1.3"), spelt out only when the read fails.
struct Where {
    int event = 0;
    // One number for each list being read, outermost first, counted from 1. ReadBlocks adds and
    // removes them.
    std::vector<int> blocks;

    std::string Text() const {
        std::string text = "KEvent " + std::to_string(event);
        for (std::size_t level = 0; level < blocks.size(); ++level)
            text += (level == 0 ? ", block " : ".") + std::to_string(blocks[level]);
        return text;
    }
};

[[noreturn]] void Fail(const Where& where, const std::string& what) {
    throw XmlReadError(where.Text() + ": " + what);
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The text of an element: its character data and CDATA sections joined. An
// element of one piece (nearly all) is read in place; others are joined in `joined`.
std::string_view TextView(pugi::xml_node node, std::string& joined) {
    // The view returned points into the document or into `joined`, so both must outlive it.
    // `joined` must come in empty, as pieces are appended to it.
    const pugi::xml_node first = node.first_child();
    if (!first) return {};
    if (!first.next_sibling() && IsText(first)) return first.value();
    // Child elements are passed over together with their text.
    for (pugi::xml_node part = first; part; part = part.next_sibling()) {
        if (IsText(part)) joined += part.value();
    }
    return joined;
}

std::string TextOf(pugi::xml_node node) {
    std::string joined;
    return std::string(TextView(node, joined));
}

std::string_view Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // A non-blank character exists here, so the second search succeeds: " 1.5 " has first 1 and
    // last 3, which gives length 3.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsNil(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const char* name = attribute.name();
        // Only the part after the last colon counts, so the attribute is recognised under any
        // prefix and without one.
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, "nil") == 0) {
            const std::string_view value = Trimmed(attribute.value());
            return value == "true" || value == "1";
        }
    }
    return false;
}

float ReadFloat(pugi::xml_node node, const Where& where) {
    std::string joined;
    std::string_view text = Trimmed(TextView(node, joined));
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    // from_chars refuses a leading plus, so "+1.5" is read as "1.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "1.5x" fails instead of passing as 1.5. Blank text and
    // values beyond a float's range, such as 1e50, fail too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(where, "\"" + std::string(text) + "\" is not a float");
    return value;
}

bool ReadBool(pugi::xml_node node, const Where& where) {
    std::string joined;
    const std::string_view text = TextView(node, joined);
    // Blanks are ignored for the comparison, but the error message quotes the text as it was
    // stored.
    const std::string_view value = Trimmed(text);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    Fail(where, "\"" + std::string(text) + "\" is neither true nor false");
}

template <class Enum, std::size_t N>
Enum ReadEnum(pugi::xml_node node, const std::array<Enum, N>& all, const char* (*name)(Enum),
              const char* what, const Where& where) {
    std::string joined;
    const std::string_view text = TextView(node, joined);
    // The match is exact, with case and blanks counted, so " THEN" is unknown. The name function
    // is the one the writer uses, which keeps both directions in step.
    for (Enum value : all) {
        if (text == name(value)) return value;
    }
    Fail(where, "unknown " + std::string(what) + " \"" + std::string(text) + "\"");
}

// ReadEnum tries only the values listed here and below. An enumerator missing from its list could
// be written but not read back.
constexpr std::array kAllKinds{BlockKind::COMMON, BlockKind::SURROUNDING, BlockKind::EVENT,
                               BlockKind::THEN};
constexpr std::array kAllEventTypes{KEventType::onEnterScene, KEventType::onActorClicked,
                                    KEventType::onReceiveBroadcast, KEventType::onFace};

// Walks the member elements of one record, each at most once, handing each to
// `handle` with its place in `members`; unknown ones are skipped.
template <std::size_t N, class Handler>
void ForEachMember(pugi::xml_node record, const Where& where, const char* const (&members)[N],
                   Handler&& handle) {
    static_assert(N <= 32, "one bit per member");
    unsigned seen = 0;
    std::size_t expected = 0;  // stored records list their members in order: try the next first
    for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        std::size_t index = N;
        for (std::size_t tried = 0; tried < N && index == N; ++tried) {
            // Starts at the expected member and wraps round, so any order is accepted: with N = 6
            // and expected = 3 the tries run 3, 4, 5, 0, 1, 2.
            const std::size_t candidate = (expected + tried) % N;
            if (std::strcmp(name, members[candidate]) == 0) index = candidate;
        }
        // Leaves before the repeat check, so an unknown element may occur more than once.
        if (index == N) continue;
        expected = index + 1;
        // Without this a second child list, for example, would silently replace the first.
        if (seen & (1u << index)) Fail(where, "<" + std::string(name) + "> appears twice");
        seen |= 1u << index;
        handle(index, child);
    }
}

constexpr const char* kPairMembers[] = {"key", "value"};
enum PairMember { KEY, VALUE };
constexpr const char* kBlockMembers[] = {"id",       "kind",        "type",
                                         "disabled", "childBlocks", "customSerialized"};
enum BlockMember { BLOCK_ID, KIND, BLOCK_TYPE, DISABLED, CHILD_BLOCKS, CUSTOM_SERIALIZED };
constexpr const char* kEventMembers[] = {"id", "type", "blocksData", "scrollPosition"};
enum EventMember { EVENT_ID, EVENT_TYPE, BLOCKS_DATA, SCROLL_POSITION };

std::vector<SerializeableKeyValue<std::string, std::string>> ReadPairs(pugi::xml_node node,
                                                                       const Where& where) {
    std::vector<SerializeableKeyValue<std::string, std::string>> pairs;
    for (pugi::xml_node entry : node.children(kPairElement)) {
        // Optional, to tell a missing or nil key, which is an error, from an empty one, which is
        // accepted. A missing or nil value reads as empty text.
        std::optional<std::string> key;
        std::string value;
        ForEachMember(entry, where, kPairMembers, [&](std::size_t member, pugi::xml_node child) {
            if (IsNil(child)) return;
            if (member == KEY) key = TextOf(child);
            if (member == VALUE) value = TextOf(child);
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
    // The path holds one number per level, so a top-level block has size 1 and a block at exactly
    // kMaxDepth still passes. The limit bounds the recursion, which deeply nested input could
    // otherwise drive until the stack runs out.
    if (int(where.blocks.size()) > kMaxDepth)
        Fail(where, "blocks nested deeper than " + std::to_string(kMaxDepth) + " levels");
    BlockData block;
    // Members that are not in the text keep the defaults of BlockData, so a block without a kind
    // is COMMON and one without a disabled flag is enabled.
    ForEachMember(node, where, kBlockMembers, [&](std::size_t member, pugi::xml_node child) {
        switch (member) {
            case BLOCK_ID:
                block.id = TextOf(child);
                break;
            case KIND:
                block.kind = ReadEnum(child, kAllKinds, BlockKindName, "kind", where);
                break;
            case BLOCK_TYPE:
                block.type = TextOf(child);
                break;
            case DISABLED:
                block.disabled = ReadBool(child, where);
                break;
            case CHILD_BLOCKS:
                // A nil element leaves the children absent, like a missing one; an empty element
                // gives an empty list.
                if (!IsNil(child)) block.childBlocks = ReadBlocks(child, where);
                break;
            case CUSTOM_SERIALIZED:
                try {
                    // setCustomSerialized knows only the repeated key, so its exception is turned
                    // into a read error that also names the program and block.
                    block.setCustomSerialized(ReadPairs(child, where));
                } catch (const std::invalid_argument& repeated) {
                    Fail(where, repeated.what());
                }
                break;
        }
    });
    return block;
}

// The blocks of a list, one level below `where`.
std::vector<BlockData> ReadBlocks(pugi::xml_node list, Where& where) {
    std::vector<BlockData> blocks;
    const auto nodes = list.children("BlockData");
    // Walks the list once just to count the blocks, so the vector does not move its records while
    // it grows.
    blocks.reserve(std::size_t(std::distance(nodes.begin(), nodes.end())));
    where.blocks.push_back(0);
    for (pugi::xml_node node : nodes) {
        // Raised before the read, so that a failure names the block at hand. Removing the number
        // after the loop restores the parent's place: once the children of block 1 are done, its
        // next sibling is block 2, not 1.4.
        ++where.blocks.back();
        blocks.push_back(ReadBlock(node, where));
    }
    where.blocks.pop_back();
    return blocks;
}

KEvent ReadEvent(pugi::xml_node node, Where& where) {
    // Default construction makes no GUID, so a program stored without an id reads back with an
    // empty one.
    KEvent event;
    ForEachMember(node, where, kEventMembers, [&](std::size_t member, pugi::xml_node child) {
        switch (member) {
            case EVENT_ID:
                event.id = TextOf(child);
                break;
            case EVENT_TYPE:
                // Skipping nil matters: its empty text would match no event name and fail the
                // read.
                if (!IsNil(child))
                    event.type =
                        ReadEnum(child, kAllEventTypes, KEventTypeName, "event type", where);
                break;
            case BLOCKS_DATA:
                if (!IsNil(child)) event.blocksData = ReadBlocks(child, where);
                break;
            case SCROLL_POSITION:
                event.scrollPosition = ReadFloat(child, where);
                break;
        }
    });
    return event;
}

}  // namespace

std::string XmlHelper<std::vector<KEvent>>::Serialize(const std::vector<KEvent>& events) {
    std::string text;
    // Reserved before the writer starts, as every later piece is appended to this same string.
    text.reserve(SizeHint(events));
    text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    XmlText xml(text);
    xml.Element(
        kRoot, events.empty(),
        [&] {
            // Not run for an empty list, which becomes a bare root element and reads back as an
            // empty list.
            for (const KEvent& event : events) WriteEvent(xml, event);
        },
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    return text;
}

std::vector<KEvent> XmlHelper<std::vector<KEvent>>::DeSerializer(std::string_view text) {
    // Checked before parsing, so that an oversized text never has a tree built for it.
    if (text.size() > kMaxTextBytes)
        throw XmlReadError("stored programs of " + std::to_string(text.size()) +
                           " bytes exceed the limit of " + std::to_string(kMaxTextBytes));
    // Line ends are kept as they stand, so that a value holding a carriage return
    // reads back as it was written; blank-only texts are kept for the same reason.
    constexpr unsigned kParse =
        (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    // The nodes and the views taken from them point into this document, so it has to live until
    // the last program is read. The records copy their strings and do not depend on it.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kParse, pugi::encoding_utf8);
    if (!parsed)
        throw XmlReadError("malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                           parsed.description());
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRoot) != 0)
        throw XmlReadError("the root element is <" + std::string(root.name()) + ">, not <" + kRoot +
                           ">");
    std::vector<KEvent> events;
    Where where;
    // Programs keep their order in the text, and elements of other names are neither read nor
    // numbered. A failure in one program throws out of the loop, so the caller gets the full list
    // or none of it.
    for (pugi::xml_node node : root.children("KEvent")) {
        ++where.event;
        events.push_back(ReadEvent(node, where));
    }
    return events;
}
