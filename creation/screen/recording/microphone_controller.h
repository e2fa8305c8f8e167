#pragma once
// The creation screen's one microphone. It captures the child's voice through
// the engine's microphone into a clip held by its own muted source, keeps the
// part of the capture buffer that was filled, and writes it as a voice file of
// the open project: 16-bit PCM WAV, mono at 44100 Hz, each sample f x 32767
// truncated toward zero after clamping to -1..1, in "<voice folder>/<id>.wav",
// where the project's voice clips are read from when it opens.
//
// The file is written whole (a temporary file renamed over the name), so a
// write that fails leaves no half file behind and an older file of that name
// as it was; the failure reaches the caller, which tells the child.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "framework/core/singleton.h"

class MicrophonePermission;

// A voice file that could not be written; what() says why.
class VoiceFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MicrophoneController : public Singleton<MicrophoneController> {
  public:
    static constexpr int EMPTY_HEADER_SIZE = 44;

    int frequency = 44100;
    int lengthSecond = 20;
    // Empty: the system's default microphone.
    std::string deviceName;
    // The samples captured when the capture was ended.
    int microphonePosition = 0;
    // Who asks for the microphone; the screen's builder sets it.
    engine::Ref<MicrophonePermission> permission;

    void StartRecord(int seconds);
    // A new capture of lengthSecond seconds into the source's clip, not looping;
    // the capture starts at once. Without a microphone the clip stays empty.
    void StartRecord();
    // Remembers how many samples were captured and ends the capture.
    void StopRecord();
    // Writes the capture as the voice file audioName (a GUID text) and returns
    // the clip, cut to what was captured and named audioName. Throws
    // VoiceFileError when nothing was captured or the file cannot be written,
    // std::invalid_argument for a name that is no GUID text.
    std::shared_ptr<engine::AudioClip> SaveRecord(const std::string& audioName);
    // Exactly one of the two runs, once the permission is settled.
    void CheckPermission(std::function<void()> successCB, std::function<void()> cancelCB);
    int GetRecordLengthSecond() const { return lengthSecond; }

    // The first lengthSamples samples of clip (all it has, if fewer) in a new
    // clip of the same name, channels and rate.
    static std::shared_ptr<engine::AudioClip> TrimSilence(const engine::AudioClip& clip,
                                                          int lengthSamples);
    // The voice file's bytes: the 44-byte header, then the samples.
    static std::vector<uint8_t> VoiceFileBytes(const engine::AudioClip& clip);

    engine::AudioSource* audioSource() const { return audioSource_.get(); }

  protected:
    void Awake() override;
    // A capture under way ends with the screen.
    void OnDestroy() override;

  private:
    engine::Ref<engine::AudioSource> audioSource_;
};
