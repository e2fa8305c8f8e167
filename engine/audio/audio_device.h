#pragma once
// Where mixed sound goes and captured sound comes from. The null device (the
// default) plays nothing and captures a signal (silence unless a test sets
// one), so headless runs and tests behave the same on every machine; the SDL
// device (audio_device_sdl.h) is opened only when the app asks for it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Mixer;

// What a playing voice is, as the mixer reports it.
struct VoiceInfo {
    std::string clipName;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;

    // Output. An opened device pulls frames from mixer.Render, possibly on its own thread.
    virtual bool Open(Mixer& mixer) = 0;
    virtual void Close() = 0;
    // Main thread: a source has started playing a clip.
    virtual void OnPlay(const VoiceInfo& voice) {}

    // Capture of one mono stream at a time.
    virtual std::vector<std::string> CaptureDevices() const = 0;
    virtual bool StartCapture(const std::string& device, int frequency) = 0;
    virtual void StopCapture() = 0;
    // Moves up to `due` captured samples into out and returns how many it moved. `due` is
    // what the engine's clock says has arrived since the last read.
    virtual size_t ReadCapture(float* out, size_t due) = 0;
};

class NullAudioDevice : public AudioDevice {
  public:
    // The captured signal: sample value by index since the capture started.
    using Signal = std::function<float(int64_t index, int frequency)>;

    static constexpr const char* kMicrophoneName = "Null Microphone";

    std::string name() const override { return "null"; }
    bool Open(Mixer&) override { return true; }
    void Close() override {}
    // Logs every start, so the log shows what would be heard.
    void OnPlay(const VoiceInfo& voice) override;

    std::vector<std::string> CaptureDevices() const override { return {kMicrophoneName}; }
    bool StartCapture(const std::string& device, int frequency) override;
    void StopCapture() override {}
    // Always delivers exactly what is due: capture follows the engine's clock.
    size_t ReadCapture(float* out, size_t due) override;

    void SetCaptureSignal(Signal signal) { signal_ = std::move(signal); }

  private:
    Signal signal_;
    int frequency_ = 0;
    int64_t captured_ = 0;
};

}  // namespace engine
