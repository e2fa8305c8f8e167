/*
 * Turns the events of an actor into block lists for the runtime and answers questions about the
 * blocks in them. Compiling copies the blocks, so a run works on its own lists, while
 * RemoveThenSections edits the events in place. The searches for THEN sections and voice clips go
 * down through childBlocks by recursion.
 */
#include "creation/controller/story_compiler.h"

#include <algorithm>
#include <stdexcept>

#include "blocks/steps/block_params.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"

namespace StoryCompiler {

namespace {

int RemoveThenSectionsIn(std::vector<BlockData>& blocks, const std::string& targetId) {
    const size_t before = blocks.size();
    std::erase_if(blocks, [&](const BlockData& block) {
        const std::string* target = block.blockParams.Find(THEN_TARGET);
        return block.kind == BlockKind::THEN && target && *target == targetId;
    });
    // The count is taken before descending, and sections nested in a removed one go with it
    // uncounted. If one of three blocks matches, that is 3 - 2 = 1, and a match inside a remaining
    // block makes it 2.
    int removed = static_cast<int>(before - blocks.size());
    for (BlockData& block : blocks)
        if (block.childBlocks) removed += RemoveThenSectionsIn(*block.childBlocks, targetId);
    return removed;
}

bool NamesVoiceClipIn(const std::vector<BlockData>& blocks, const std::string& clipId,
                      const std::string& exceptBlockId) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const BlockData& block) {
        const std::string* clip = block.blockParams.Find(VOICE_CLIP);
        // The excepted block is passed over only for its own clip; its child blocks are still
        // searched.
        if (clip && *clip == clipId && block.id != exceptBlockId) return true;
        return block.childBlocks && NamesVoiceClipIn(*block.childBlocks, clipId, exceptBlockId);
    });
}

}  // namespace

HeartStruct::BlockList ParseEvent(const KEvent& kEvent) {
    return kEvent.blocksData.value_or(HeartStruct::BlockList{});
}

HeartStruct::CompiledEntity CompileActor(const std::string& actorId,
                                         const std::vector<KEvent>& events) {
    HeartStruct::CompiledEntity entity{actorId, {}};
    entity.compiledBlocks.reserve(events.size());
    // An event without blocks still adds an empty list, so compiledBlocks keeps the positions of
    // events: three events with the second one empty give three lists, the middle one empty.
    for (const KEvent& event : events) entity.compiledBlocks.push_back(ParseEvent(event));
    return entity;
}

std::optional<HeartStruct::BlockList> SingleBlockDebugRun(const BlockDescription& block) {
    if (block.data.kind == BlockKind::SURROUNDING) return std::nullopt;
    if (!block.thenTarget) return HeartStruct::BlockList{block.data};
    // A block with a thenTarget cannot stand alone, so it is wrapped in a new THEN section naming
    // that target, with an id of its own. The list then holds the section, and the block is its
    // only child.
    BlockData handOver;
    handOver.id = engine::NewGuid();
    handOver.kind = BlockKind::THEN;
    handOver.type = "then";
    handOver.blockParams.Set(THEN_TARGET, *block.thenTarget);
    handOver.childBlocks = std::vector<BlockData>{block.data};
    return HeartStruct::BlockList{std::move(handOver)};
}

std::vector<std::string> ActorsInStep(const BlockData& block, const std::string& entityId) {
    std::vector<std::string> shown{entityId};
    const std::string* target = block.blockParams.Find("TARGET");
    // The emptiness test has to come before front(), which is undefined on an empty string. A
    // value starting with a parenthesis is not taken as an actor id, so only entityId is returned
    // for it.
    if (target && !target->empty() && target->front() != '(') shown.push_back(*target);
    return shown;
}

int WaitClockSeconds(const BlockData& block) {
    const std::string* value = block.blockParams.Find("WAIT_TIME");
    if (!value) return static_cast<int>(TimeBlockOption::None);
    try {
        return static_cast<int>(BlockParams::ParseTimeBlockOption(*value));
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("wait block {}: {}", block.id, error.what());
        return static_cast<int>(TimeBlockOption::None);
    }
}

int RemoveThenSections(std::vector<KEvent>& events, const std::string& targetId) {
    int removed = 0;
    for (KEvent& event : events)
        if (event.blocksData) removed += RemoveThenSectionsIn(*event.blocksData, targetId);
    return removed;
}

// True as soon as one block other than exceptBlockId names the clip, at whatever depth; events
// without blocks count as not naming it.
bool NamesVoiceClip(const std::vector<KEvent>& events, const std::string& clipId,
                    const std::string& exceptBlockId) {
    return std::any_of(events.begin(), events.end(), [&](const KEvent& event) {
        return event.blocksData && NamesVoiceClipIn(*event.blocksData, clipId, exceptBlockId);
    });
}

}  // namespace StoryCompiler
