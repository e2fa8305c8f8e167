/*
 * Records from the mixer's device into a clip, driven by calls rather than by a thread of its own.
 * Start checks the request, ends an older recording and stores the new one in the current engine's
 * services. Pump then compares the clock with the samples received and copies what is due,
 * wrapping or finishing at the clip's end. The queries and End pump first, so their answers
 * reflect the present moment.
 */
#include "engine/audio/microphone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine {
namespace {

constexpr int kMaxLengthSec = 3600;
constexpr int kMaxFrequency = 192000;

// Engaged while recording.
std::unique_ptr<MicrophoneCapture>& Current() { return Services::Current().microphone(); }

double Now() { return Engine::Current().time().realtimeSinceStartup; }

std::string Resolve(const std::string& device) {
    if (!device.empty()) return device;
    auto all = Mixer::Get().device().CaptureDevices();
    return all.empty() ? std::string() : all.front();
}

// An empty name stands for the first device listed, so it does not match a recording made on
// another one.
bool IsCurrent(const std::string& device) {
    auto& c = Current();
    return c && c->device == Resolve(device);
}

void Finish() {
    Mixer::Get().device().StopCapture();
    Current().reset();
}

// Moves what the clock says has arrived into the clip.
void Pump() {
    auto& c = Current();
    if (!c) return;
    const int size = static_cast<int>(c->clip->samples.size());
    // Half a second at 16000 Hz makes 8000 samples; with 6000 received, 2000 are due. The small
    // addend keeps a product just under a whole number from losing a sample to rounding.
    int64_t due = static_cast<int64_t>(std::floor((Now() - c->startReal) * c->frequency + 1e-6)) -
                  c->received;
    std::vector<float> buffer;
    while (due > 0) {
        // With 1000 samples of room and 3000 due, the first pass reads 1000; a looping capture
        // then wraps and reads 2000 from index 0.
        const int room = size - c->position;
        const int chunk = static_cast<int>(std::min<int64_t>(due, room));
        buffer.resize(chunk);
        const int got = static_cast<int>(Mixer::Get().device().ReadCapture(buffer.data(), chunk));
        std::copy_n(buffer.begin(), got, c->clip->samples.begin() + c->position);
        c->received += got;
        c->position += got;
        due -= got;
        if (c->position == size) {
            if (!c->loop) {
                Finish();
                // Finish has reset the capture that c refers to, so the loop cannot go on.
                return;
            }
            c->position = 0;
        }
        if (got < chunk) return;  // a real device had no more yet
    }
}

}  // namespace

std::vector<std::string> Microphone::devices() { return Mixer::Get().device().CaptureDevices(); }

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec,
                                             int frequency) {
    if (lengthSec <= 0 || lengthSec > kMaxLengthSec || frequency <= 0 ||
        frequency > kMaxFrequency) {
        Log::Error("Microphone: cannot record {} s at {} Hz", lengthSec, frequency);
        return nullptr;
    }
    const std::string name = Resolve(device);
    auto all = devices();
    if (name.empty() || std::find(all.begin(), all.end(), name) == all.end()) {
        Log::Error("Microphone: no such device \"{}\"", device);
        return nullptr;
    }
    // Reached after the checks above, so a request with a bad rate or device name leaves the
    // running recording alone.
    if (Current()) {
        Pump();  // the old clip keeps what it captured
        Finish();
    }
    if (!Mixer::Get().device().StartCapture(name, frequency)) {
        Log::Error("Microphone: device \"{}\" could not start", name);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Microphone";
    clip->frequency = frequency;
    clip->channels = 1;
    clip->samples.assign(static_cast<size_t>(lengthSec) * frequency, 0.0f);
    Current() =
        std::make_unique<MicrophoneCapture>(MicrophoneCapture{name, clip, loop, frequency, Now()});
    return clip;
}

void Microphone::End(const std::string& device) {
    Pump();
    // Pump may already have finished a full clip, in which case nothing matches here.
    if (IsCurrent(device)) Finish();
}

bool Microphone::IsRecording(const std::string& device) {
    Pump();
    return IsCurrent(device);
}

int Microphone::GetPosition(const std::string& device) {
    Pump();
    return IsCurrent(device) ? Current()->position : 0;
}

}  // namespace engine
