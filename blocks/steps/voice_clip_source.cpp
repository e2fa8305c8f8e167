/*
 * Answers every clip request with null after logging the id.
 */
#include "blocks/steps/voice_clip_source.h"

#include "engine/core/log.h"

std::shared_ptr<engine::AudioClip> NoVoiceClips(const std::string& id) {
    engine::Log::Error("音频不存在" + id);
    return nullptr;
}
