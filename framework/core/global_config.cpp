#include "framework/core/global_config.h"

#include "framework/audio/audio_config.h"

void GlobalConfig::Init() { audioConfig = std::make_shared<AudioConfig>(); }
