#pragma once
// Microphone capture into a clip, one device at a time, on the mixer's device.
//
// The clip is filled as time passes on the engine's real-time clock: every call
// here first moves what has arrived since the last call into the clip. On the
// null device exactly frequency samples arrive per real second, so a capture is
// deterministic in tests. Each engine records on its own mixer's device.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Microphone {
  public:
    static std::vector<std::string> devices();

    // Starts capturing on `device` (empty = the default device) into a new mono clip of
    // lengthSec seconds at frequency Hz, which it returns. A looping capture wraps around
    // the clip; otherwise it ends when the clip is full. A capture already running ends
    // first. Null (with an error logged) for an unknown device or a bad length or rate.
    static std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSec,
                                            int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // Where the next sample will be written in the clip; 0 when not recording.
    static int GetPosition(const std::string& device);
};

// The recording in progress; the engine holds one while recording.
struct MicrophoneCapture {
    std::string device;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    int frequency = 0;
    double startReal = 0;
    int64_t received = 0;  // samples taken from the device since the start
    int position = 0;      // next write index in the clip
};

}  // namespace engine
