/*
 * Connects the mixer to SDL2 through two callbacks that SDL runs on its own audio threads.
 * RenderCallback has the mixer write straight into SDL's buffer, while CaptureCallback appends
 * microphone samples to captured_, which ReadCapture drains under captureMutex_. Open starts the
 * SDL audio subsystem, and until then CaptureDevices lists nothing. Close ends both streams before
 * it shuts the subsystem down.
 */
#include "engine/audio/audio_device_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kOutputFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr size_t kMaxBufferedCapture = 10 * 48000;  // drop the oldest beyond ~10 s

class SdlAudioDevice : public AudioDevice {
  public:
    ~SdlAudioDevice() override { Close(); }

    std::string name() const override { return "SDL2"; }

    bool Open(Mixer& mixer) override {
        if (!Init()) return false;
        // Set before the device opens, because RenderCallback dereferences it from SDL's thread.
        mixer_ = &mixer;
        SDL_AudioSpec want{};
        want.freq = kOutputFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = kOutputChannels;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::RenderCallback;
        want.userdata = this;
        // With no format changes allowed, SDL converts to whatever the hardware needs, so
        // RenderCallback can count on stereo floats at 44100 Hz.
        output_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (output_ == 0) {
            Log::Warning("SDL audio output: {}", SDL_GetError());
            return false;
        }
        // SDL opens a device paused; the callback gets no requests for sound until this call.
        SDL_PauseAudioDevice(output_, 0);
        return true;
    }

    void Close() override {
        StopCapture();
        if (output_ != 0) SDL_CloseAudioDevice(output_);
        output_ = 0;
        Quit();
    }

    std::vector<std::string> CaptureDevices() const override {
        std::vector<std::string> out;
        if (!initialised_) return out;
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i)
            if (const char* n = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(n);
        return out;
    }

    bool StartCapture(const std::string& device, int frequency) override {
        StopCapture();
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::CaptureCallback;
        want.userdata = this;
        capture_ = SDL_OpenAudioDevice(device.c_str(), 1, &want, nullptr, 0);
        if (capture_ == 0) {
            Log::Warning("SDL audio capture: {}", SDL_GetError());
            return false;
        }
        SDL_PauseAudioDevice(capture_, 0);
        return true;
    }

    void StopCapture() override {
        // SDL waits for a running callback when it closes a device, so this comes before the lock:
        // closing while holding captureMutex_ could deadlock with CaptureCallback. Clearing
        // afterwards keeps leftover samples out of the next capture.
        if (capture_ != 0) SDL_CloseAudioDevice(capture_);
        capture_ = 0;
        std::lock_guard lock(captureMutex_);
        captured_.clear();
    }

    size_t ReadCapture(float* out, size_t due) override {
        std::lock_guard lock(captureMutex_);
        // Returns fewer than due when the hardware lags behind the engine's clock.
        const size_t n = std::min(due, captured_.size());
        std::copy_n(captured_.begin(), n, out);
        captured_.erase(captured_.begin(), captured_.begin() + n);
        return n;
    }

  private:
    bool Init() {
        if (initialised_) return true;
        // SDL counts subsystem starts, so initialised_ pairs one start with one SDL_QuitSubSystem.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("SDL audio: {}", SDL_GetError());
            return false;
        }
        initialised_ = true;
        return true;
    }

    void Quit() {
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }

    static void RenderCallback(void* self, Uint8* stream, int bytes) {
        auto* device = static_cast<SdlAudioDevice*>(self);
        // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
        const int frames = bytes / int(sizeof(float) * kOutputChannels);
        device->mixer_->Render(reinterpret_cast<float*>(stream), frames, kOutputChannels,
                               kOutputFrequency);
    }

    static void CaptureCallback(void* self, Uint8* stream, int bytes) {
        auto* device = static_cast<SdlAudioDevice*>(self);
        const auto* samples = reinterpret_cast<const float*>(stream);
        const size_t count = size_t(bytes) / sizeof(float);
        std::lock_guard lock(device->captureMutex_);
        device->captured_.insert(device->captured_.end(), samples, samples + count);
        // The newest samples survive: at 480500 buffered, the first 500 are erased.
        if (device->captured_.size() > kMaxBufferedCapture)
            device->captured_.erase(device->captured_.begin(),
                                    device->captured_.end() - kMaxBufferedCapture);
    }

    Mixer* mixer_ = nullptr;
    bool initialised_ = false;
    SDL_AudioDeviceID output_ = 0;
    SDL_AudioDeviceID capture_ = 0;
    std::mutex captureMutex_;
    std::deque<float> captured_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace engine
