#pragma once
// "switchBGM": the story's music changes to another track, or stops for "0". In a
// debug run of this one block the block holds its script for a preview instead,
// the track fading in and out, after which the music is back at its level.
#include <optional>
#include <string>

#include "blocks/steps/block_function_template.h"

class SwitchBGMDomainFunction : public BlockFunctionTemplate {
  public:
    SwitchBGMDomainFunction();
    std::string blockType() const override { return "switchBGM"; }

    HeartMember::DomainFunction GetDomainFunction;

    static std::optional<HeartMember::BlockAwaitable> DomainFunction(
        const ParamMap& param, const std::string& blockId, const std::string& entityId,
        HeartMember::RuntimeManager& runtimeManager);

    static constexpr int SILENCE = 0;                // the "BGM_ID" that stops the music
    static constexpr float PREVIEW_SECONDS = 10.0f;  // a track's preview
    static constexpr float SILENCE_PREVIEW_SECONDS = 1.0f;
    static constexpr float FADE_SECONDS = 2.0f;  // at each end of a preview
};
