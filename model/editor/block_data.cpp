/*
 * Copies block programs, names their enumerators, and converts block parameters to and from the
 * pair list of stored programs. Both Clone methods go through CloneAll, which recurses through
 * childBlocks, so one newId flag decides the ids of a whole program. The names returned here are
 * written to stored text and matched against it on reading, so renaming one makes saved programs
 * that use it unreadable.
 */
#include "model/editor/block_data.h"

#include <stdexcept>

#include "engine/core/guid.h"

const char* BlockKindName(BlockKind kind) {
    switch (kind) {
        case BlockKind::COMMON:
            return "COMMON";
        case BlockKind::SURROUNDING:
            return "SURROUNDING";
        case BlockKind::EVENT:
            return "EVENT";
        case BlockKind::THEN:
            return "THEN";
    }
    // Reached only by a value outside the enumeration, such as a cast number.
    return "";
}

const char* KEventTypeName(KEventType type) {
    switch (type) {
        case KEventType::onEnterScene:
            return "onEnterScene";
        case KEventType::onActorClicked:
            return "onActorClicked";
        case KEventType::onReceiveBroadcast:
            return "onReceiveBroadcast";
        case KEventType::onFace:
            return "onFace";
    }
    return "";
}

namespace {
std::optional<std::vector<BlockData>> CloneAll(const std::optional<std::vector<BlockData>>& blocks,
                                               bool newId) {
    // Turning an absent list into an empty one would make the copy unequal to its source.
    if (!blocks) return std::nullopt;
    std::vector<BlockData> copies;
    copies.reserve(blocks->size());
    for (const BlockData& block : *blocks) copies.push_back(block.Clone(newId));
    return copies;
}
}  // namespace

BlockData BlockData::Clone(bool newId) const {
    BlockData copy;
    copy.id = newId ? engine::NewGuid() : id;
    copy.kind = kind;
    copy.type = type;
    copy.disabled = disabled;
    copy.blockParams = blockParams;
    copy.childBlocks = CloneAll(childBlocks, newId);
    return copy;
}

std::vector<SerializeableKeyValue<std::string, std::string>> BlockData::customSerialized() const {
    std::vector<SerializeableKeyValue<std::string, std::string>> pairs;
    pairs.reserve(blockParams.size());
    for (const auto& [key, value] : blockParams) pairs.push_back({key, value});
    return pairs;
}

void BlockData::setCustomSerialized(
    std::vector<SerializeableKeyValue<std::string, std::string>> pairs) {
    // Filled apart from the block, so that a repeat at any position throws before blockParams is
    // touched.
    ParamMap params;
    for (auto& pair : pairs) {
        // Set alone would silently replace the earlier value.
        if (params.Contains(pair.key))
            throw std::invalid_argument("the parameter key \"" + pair.key + "\" is repeated");
        params.Set(std::move(pair.key), std::move(pair.value));
    }
    blockParams = std::move(params);
}

KEvent::KEvent(std::optional<KEventType> type, std::optional<std::string> id,
               std::optional<std::vector<BlockData>> data, float scrollPosition)
    : id(id ? std::move(*id) : engine::NewGuid()),
      type(type),
      blocksData(data ? std::move(*data) : std::vector<BlockData>{}),
      scrollPosition(scrollPosition) {}

KEvent KEvent::Clone(bool newId) const {
    // The default constructor makes no GUID, so a copy that keeps its id does not generate one in
    // vain.
    KEvent copy;
    copy.id = newId ? engine::NewGuid() : id;
    copy.type = type;
    copy.blocksData = CloneAll(blocksData, newId);
    copy.scrollPosition = scrollPosition;
    return copy;
}
