#pragma once
// The creation screen's compile step and the rewrites of its debug runs, from
// program records to runtime records: no engine, no stage. What the runtime
// runs is exactly what these make of the actors' programs.
#include <optional>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "model/editor/block_data.h"
#include "runtime/heart_structs.h"

namespace StoryCompiler {

// The program's blocks as they are, its EVENT block first; none when it has none.
HeartStruct::BlockList ParseEvent(const KEvent& kEvent);
// One actor: one block list per program, in the programs' order.
HeartStruct::CompiledEntity CompileActor(const std::string& actorId,
                                         const std::vector<KEvent>& events);

// The block list of a debug run of one clicked block: the block alone, or,
// inside a then-section, a new THEN block handing it over to the section's
// target. None for a loop, which has no debug run of its own.
std::optional<HeartStruct::BlockList> SingleBlockDebugRun(const BlockDescription& block);

// The actors shown in colour while a block steps: the acting actor and, when
// the block aims at another actor (a "TARGET" that is not a stage position),
// that one.
std::vector<std::string> ActorsInStep(const BlockData& block, const std::string& entityId);

// The seconds a "wait" block's clock shows: its option, or -1 (None) when its
// value is not one of the options.
int WaitClockSeconds(const BlockData& block);

// Removes every then-section handing over to targetId, at any depth; the
// number removed.
int RemoveThenSections(std::vector<KEvent>& events, const std::string& targetId);

// Whether a "record" block other than exceptBlockId names the voice clip.
bool NamesVoiceClip(const std::vector<KEvent>& events, const std::string& clipId,
                    const std::string& exceptBlockId);

inline constexpr const char* THEN_TARGET = "target";
inline constexpr const char* VOICE_CLIP = "WAVE_ID";

}  // namespace StoryCompiler
