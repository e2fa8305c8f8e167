/*
 * Keeps one map entry for each sound under way: its source, a cancel token and its kind. The other
 * Play forms end in the five-argument Play, which adds a source, records the entry and starts
 * WaitForEnd. When the wait runs out, Finish removes the entry and the end callback runs; a Stop
 * instead removes the entry and cancels the token, which keeps the callback from running. Apart
 * from this, LoadLocalAudio queues file reads that Update carries out on a later frame.
 */
#include "framework/audio/sound_controller.h"

#include "engine/core/engine.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "framework/core/assets_loader.h"
#include "framework/core/timer_helper.h"

std::optional<std::string> SoundController::Play(const std::string& name) {
    if (!activeAudio) return {};
    auto path = audioConfig->GetAudioPath(name);
    if (!path || path->empty()) return {};
    return LoadAndPlay(*path, nullptr);
}

std::optional<std::string> SoundController::Play(int id, Callback callback) {
    const AudioConfig::Audio* audio = Playable(id);
    if (!audio) return {};
    return LoadAndPlay(audio->path, std::move(callback));
}

std::optional<std::string> SoundController::LoadAndPlay(const std::string& path,
                                                        Callback callback) {
    auto clip = LoadClip(path, "音效文件不存在:");
    if (!clip) return {};
    // A fresh id matches no entry, so this sound overlaps those already playing instead of
    // replacing one.
    std::string instanceId = engine::NewGuid();
    Play(instanceId, clip, 1.0f, SoundType::OTHERS, std::move(callback));
    return instanceId;
}

std::string SoundController::Play(std::shared_ptr<engine::AudioClip> clip) {
    std::string instanceId = engine::NewGuid();
    Play(instanceId, std::move(clip), 1.0f, SoundType::OTHERS, nullptr);
    return instanceId;
}

void SoundController::PlayRecord(const std::string& instanceId,
                                 std::shared_ptr<engine::AudioClip> clip, Callback callback) {
    Play(instanceId, std::move(clip), 1.0f, SoundType::RECORD, std::move(callback));
}

void SoundController::Play(const std::string& instanceId, std::shared_ptr<engine::AudioClip> clip,
                           float pitch, SoundType type, Callback callback) {
    // Comes before the clip check, so a null clip still ends the sound that was playing under this
    // id.
    Stop(instanceId);
    if (!clip) {
        engine::Log::Error("SoundController: no clip to play as {}", instanceId);
        return;
    }
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPitch(pitch);
    source->SetClip(clip);
    source->Play();
    auto token = MakeCancelToken();
    playingAudioDic[instanceId] = AudioTaskData{source, token, type};
    WaitForEnd(instanceId, clip->length(), token, std::move(callback)).Detach();
}

// The id, token and callback are taken by value because the coroutine outlives the call that
// started it; references to the caller's arguments would dangle after the first suspension.
engine::Task<> SoundController::WaitForEnd(std::string instanceId, double seconds,
                                           CancelTokenPtr token, Callback callback) {
    // The player can be destroyed during the wait, so members are reached only through this
    // reference, once it has been checked.
    engine::Ref<SoundController> self(this);
    bool ended = co_await TimerHelper::GetInstance()->WaitRealTime(seconds, token);
    if (!ended || !self) co_return;
    // The entry goes before the callback runs, so the callback may start a new sound under the
    // same id and no longer finds the old one counted.
    self->Finish(instanceId, token);
    if (callback) callback();
}

void SoundController::Finish(const std::string& instanceId, const CancelTokenPtr& token) {
    auto it = playingAudioDic.find(instanceId);
    // The id alone is not enough: if it was reused, the entry belongs to a newer sound with
    // another token, and an older wait must leave that one alone.
    if (it == playingAudioDic.end() || it->second.tokenSource != token) return;
    if (auto* source = it->second.audio.get()) engine::Destroy(source);
    playingAudioDic.erase(it);
}

void SoundController::StopAndDestroy(AudioTaskData& data) {
    data.tokenSource->Cancel();
    if (auto* source = data.audio.get()) {
        source->Stop();
        engine::Destroy(source);
    }
}

void SoundController::Stop() {
    // The entries are moved out first, so nothing that cancelling sets off can alter the map being
    // walked. The clear is needed because a moved-from map has no guaranteed content.
    auto playing = std::move(playingAudioDic);
    playingAudioDic.clear();
    for (auto& [id, data] : playing) StopAndDestroy(data);
}

void SoundController::Stop(const std::string& id) {
    if (id.empty()) return;
    auto it = playingAudioDic.find(id);
    if (it == playingAudioDic.end()) return;
    // Copied because erase destroys the entry, while its token and source are still needed below.
    AudioTaskData data = it->second;
    playingAudioDic.erase(it);
    StopAndDestroy(data);
}

int SoundController::GetRecordCount() const {
    int count = 0;
    for (auto& [id, data] : playingAudioDic)
        if (data.type == SoundType::RECORD) ++count;
    return count;
}

float SoundController::GetAudioLength(int id) const {
    const AudioConfig::Audio* audio = audioConfig->Find(id);
    if (!audio) {
        engine::Log::Error("SoundController: sound {} is not in the audio table", id);
        return 0.0f;
    }
    // The switch is not consulted, so a length is available even while sounds are off.
    auto clip = AssetsLoader::Load<engine::AudioClip>(audio->path);
    return clip ? static_cast<float>(clip->length()) : 0.0f;
}

void SoundController::LoadLocalAudio(
    const std::string& path, std::function<void(std::shared_ptr<engine::AudioClip>)> onFinish) {
    localLoads_.push_back({path, std::move(onFinish), engine::GameTime().frameCount});
}

void SoundController::Update() {
    // Loads requested on an earlier frame finish now; one requested by a callback waits.
    const long frame = engine::GameTime().frameCount;
    // Due loads are taken out of the queue before any callback runs, since a callback that calls
    // LoadLocalAudio would grow the vector and invalidate the iterators. A load requested in frame
    // 10 stays queued through an Update in frame 10 and runs in the first one after it.
    std::vector<LocalLoad> due;
    for (auto it = localLoads_.begin(); it != localLoads_.end();) {
        if (it->frameRequested < frame) {
            due.push_back(std::move(*it));
            it = localLoads_.erase(it);
        } else {
            ++it;
        }
    }
    for (const LocalLoad& load : due) RunLocalLoad(load);
}

void SoundController::RunLocalLoad(const LocalLoad& load) {
    const std::string address = "file://" + load.path;
    auto bytes = engine::ReadFile(load.path);
    if (!bytes) {
        engine::Log::Error("Fail LoadAudio " + address + ", cannot read the file");
        return;
    }
    std::string error;
    // The clip is named after the file without folder or extension: "rec/voice.wav" gives "voice".
    auto clip = engine::DecodeWav(*bytes, std::filesystem::path(load.path).stem().string(), &error);
    if (!clip) {
        engine::Log::Error("Fail LoadAudio " + address + ", " + error);
        return;
    }
    if (load.onFinish) load.onFinish(clip);
}
