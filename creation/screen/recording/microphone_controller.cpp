/*
 * A capture passes through StartRecord, StopRecord and SaveRecord in that order. The first puts
 * the engine's capture clip into the source, the second notes in microphonePosition how far it was
 * filled, and the third cuts the clip to that length, puts the cut clip back into the source and
 * writes it to disk.
 */
#include "creation/screen/recording/microphone_controller.h"

#include <algorithm>

#include "creation/screen/recording/microphone_permission.h"
#include "engine/audio/microphone.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "model/projects/guid_text.h"
#include "projects/path_helper.h"

void MicrophoneController::Awake() {
    audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
    audioSource_->SetLoop(false);
    audioSource_->SetMute(true);
}

void MicrophoneController::OnDestroy() {
    if (engine::Microphone::IsRecording(deviceName)) engine::Microphone::End(deviceName);
}

// The length stays in lengthSecond for later captures, and MicrophonePanel reads it for the
// duration of its time bar, so it must be set before the bar starts.
void MicrophoneController::StartRecord(int seconds) {
    lengthSecond = seconds;
    StartRecord();
}

void MicrophoneController::StartRecord() {
    // Reset even when there is no source, so that the length of an earlier capture cannot cut the
    // next one.
    microphonePosition = 0;
    if (!audioSource_) return;
    audioSource_->Stop();
    audioSource_->SetLoop(false);
    audioSource_->SetMute(true);
    // Null (logged by the engine) without a microphone: the clip stays empty.
    audioSource_->SetClip(engine::Microphone::Start(deviceName, false, lengthSecond, frequency));
}

void MicrophoneController::StopRecord() {
    // Read while the capture is still open; SaveRecord relies on this number after the device has
    // been released.
    microphonePosition = engine::Microphone::GetPosition(deviceName);
    engine::Microphone::End(deviceName);
}

std::shared_ptr<engine::AudioClip> MicrophoneController::SaveRecord(const std::string& audioName) {
    // The name becomes part of a file path, so it is checked before the capture, the clip or the
    // disk is touched.
    if (!projects::IsGuidText(audioName))
        throw std::invalid_argument("\"" + audioName + "\" is no voice id");
    if (engine::Microphone::IsRecording(deviceName)) engine::Microphone::End(deviceName);
    std::shared_ptr<engine::AudioClip> clip = audioSource_ ? audioSource_->clip() : nullptr;
    if (!clip) throw VoiceFileError("nothing was recorded");
    if (microphonePosition > 0) clip = TrimSilence(*clip, microphonePosition);
    clip->name = audioName;
    // The source gets the cut clip before the file is written. A retry after a failed write starts
    // from that clip, and cutting it to the same length again changes nothing.
    if (audioSource_) audioSource_->SetClip(clip);

    std::string folder;
    try {
        folder = PathHelper::AudioPath();
    } catch (const projects::UnsafePathError& error) {
        // Translated so that callers meet one exception type for a voice file that cannot be
        // stored.
        throw VoiceFileError(error.what());
    }
    PathHelper::CheckOrCreatePath(folder);
    const std::string file = folder + "/" + audioName + ".wav";
    if (!engine::WriteFileAtomically(file, VoiceFileBytes(*clip)))
        throw VoiceFileError("the file " + file + " cannot be written");
    return clip;
}

void MicrophoneController::CheckPermission(std::function<void()> successCB,
                                           std::function<void()> cancelCB) {
    // Nobody to ask counts as a refusal, so the caller still gets an answer.
    if (!permission) {
        engine::Log::Error("Nobody asks for the microphone on this screen");
        if (cancelCB) cancelCB();
        return;
    }
    permission->RequestMicrophonePermission(std::move(successCB), std::move(cancelCB));
}

std::shared_ptr<engine::AudioClip> MicrophoneController::TrimSilence(const engine::AudioClip& clip,
                                                                     int lengthSamples) {
    auto trimmed = std::make_shared<engine::AudioClip>();
    trimmed->name = clip.name;
    trimmed->channels = clip.channels;
    trimmed->frequency = clip.frequency;
    // Cuts by length alone, whatever the samples hold. Lengths count per channel while the samples
    // of all channels share one array: 3 s at 44100 Hz keep 132300 values in mono and 264600 in
    // stereo. A negative length keeps nothing, a channel count below 1 counts as 1, and the
    // minimum stops the copy at the end of the clip.
    const size_t count =
        std::min(clip.samples.size(), static_cast<size_t>(std::max(lengthSamples, 0)) *
                                          static_cast<size_t>(std::max(clip.channels, 1)));
    trimmed->samples.assign(clip.samples.begin(), clip.samples.begin() + count);
    return trimmed;
}

std::vector<uint8_t> MicrophoneController::VoiceFileBytes(const engine::AudioClip& clip) {
    // Truncation makes 0.5 x 32767 = 16383.5 into 16383, and -0.5 into -16383.
    return engine::EncodeWav(clip, engine::WavRounding::TowardZero);
}
