/*
 * Each Init replaces the shared audio config with a new one.
 */
#include "framework/global_config.h"

#include "framework/audio_config.h"

void GlobalConfig::Init() { audioConfig = std::make_shared<AudioConfig>(); }
