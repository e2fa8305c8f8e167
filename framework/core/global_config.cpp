/*
 * Keeps one shared audio config in the current engine's object store; Init replaces it, and
 * holders of the earlier pointer keep theirs.
 */
#include "framework/core/global_config.h"

#include "engine/core/services.h"
#include "framework/audio/audio_config.h"

namespace {
struct AudioTable {
    std::shared_ptr<AudioConfig> config;
};
}  // namespace

std::shared_ptr<AudioConfig>& GlobalConfig::audioConfig() {
    return engine::Services::Current().objects().Get<AudioTable>().config;
}

void GlobalConfig::Init() { audioConfig() = std::make_shared<AudioConfig>(); }
