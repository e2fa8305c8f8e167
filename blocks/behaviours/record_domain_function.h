#pragma once
// "record": the actor speaks a voice the child recorded for the block, with its
// talking body and mouth, for the clip's length. The music is lowered while it
// speaks and comes back up once no recorded voice plays any more.
#include <string>

#include "blocks/steps/block_function_template.h"
#include "blocks/steps/voice_clip_source.h"

class RecordDomainFunction : public BlockFunctionTemplate {
  public:
    explicit RecordDomainFunction(VoiceClipSource voiceClips = NoVoiceClips);
    std::string blockType() const override { return "record"; }

    HeartMember::DomainFunction GetDomainFunction;

    // Fades the music up to its level, unless a recorded voice still plays.
    static void SetBGMVolumeOnFinish();
};
