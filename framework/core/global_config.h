#pragma once
// App-wide configuration read once at start-up: the audio table.
#include <memory>

class AudioConfig;

class GlobalConfig {
  public:
    // Empty until Init runs; every audio player takes it when it is created.
    // Kept in the running engine.
    static std::shared_ptr<AudioConfig>& audioConfig();

    // Reads the audio table afresh. Called once by the lobby's first start-up,
    // before the first audio player exists.
    static void Init();
};
