#pragma once
// The real sound device through SDL2: stereo float output at 44100 Hz fed by
// the mixer on SDL's audio thread, and mono capture buffered for the
// microphone. Only the app's windowed mode opens it; tests never do.
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

std::unique_ptr<AudioDevice> MakeSdlAudioDevice();

}  // namespace engine
