/*
 * Keeps decoded voice clips in a map by id, next to the open project's list of ids. Load counts
 * the listed ids and detaches one coroutine for each; a coroutine waits a frame, reads and decodes
 * its file and lowers the count, and the one that reaches zero reports. Path, count, error and
 * callback are members shared by these coroutines, so they belong to one load at a time.
 */
#include "projects/qup_asset_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/files/file_util.h"
#include "framework/core/timer_helper.h"
#include "model/projects/guid_text.h"
#include "projects/path_helper.h"

void QupAssetManager::Load(const std::string& path,
                           std::function<void(const std::optional<std::string>&)> callBack) {
    // audioClips is not cleared here: clips already held stay, and one with the same id is
    // replaced when its file decodes.
    loadCallBack = std::move(callBack);
    audioPath = path;
    audioNeedLoadCount = 0;
    error.reset();
    if (!projectAssets) return;
    // The ids first: a load that ends at once must not see the count still rising.
    std::vector<std::string> ids;
    for (const auto& audio : projectAssets->audios) ids.push_back(audio.id);
    audioNeedLoadCount = static_cast<int>(ids.size());
    for (auto& id : ids) LoadOne(std::move(id)).Detach();
}

engine::Task<> QupAssetManager::LoadOne(std::string id) {
    engine::Ref<QupAssetManager> self(this);
    engine::Awaitable<> nextFrame = TimerHelper::GetInstance()->WaitFrame(1);
    co_await nextFrame;
    // The manager may be destroyed during the wait, so this check must stand before the first use
    // of a member.
    if (!self) co_return;
    const std::string file = audioPath + "/" + id + ".wav";
    const std::string address = "file://" + file;
    std::string failure;
    // The id becomes part of a file path, so its form is checked before the disk is read.
    if (!projects::IsGuidText(id)) {
        failure = "\"" + id + "\" is not a clip id";
    } else if (auto bytes = engine::ReadFile(file); !bytes) {
        failure = "file not found";
    } else if (auto clip = engine::DecodeWav(*bytes, id); !clip) {
        failure = "not a playable WAV file";
    } else {
        audioClips[id] = std::move(clip);
    }
    if (!failure.empty()) {
        engine::Log::Error("Fail LoadAudio " + address + ", " + failure);
        error = failure;
    }
    // Failed clips are counted down too, or one bad file would keep the callback from running.
    // With three ids the count goes 2, 1, 0, and the third coroutine reports.
    if (--audioNeedLoadCount == 0 && loadCallBack) loadCallBack(error);
}

std::shared_ptr<engine::AudioClip> QupAssetManager::GetAudio(const std::string& id) const {
    auto it = audioClips.find(id);
    // The caller shares ownership, so a clip in use survives DeleteAudio and UnLoadAudio.
    if (it != audioClips.end()) return it->second;
    engine::Log::Error("音频不存在" + id);
    return nullptr;
}

void QupAssetManager::AddAudio(const std::string& id, std::shared_ptr<engine::AudioClip> clip) {
    if (audioClips.count(id)) {
        engine::Log::Error("Voice clip {} is loaded already; not added again", id);
        return;
    }
    if (projectAssets) projectAssets->audios.emplace_back(id);
    audioClips[id] = std::move(clip);
}

void QupAssetManager::DeleteAudio(const std::string& id) {
    if (id.empty()) return;
    audioClips.erase(id);
    if (!projectAssets) return;
    auto& audios = projectAssets->audios;
    auto it = std::find_if(audios.begin(), audios.end(),
                           [&](const Zorvat::Def::QupAudioInfo& a) { return a.id == id; });
    if (it == audios.end()) return;
    audios.erase(it);
    // An id of another form is dropped from the list but not used to build the path of a file to
    // delete.
    if (!projects::IsGuidText(id)) {
        engine::Log::Error("\"{}\" is not a clip id; no file deleted", id);
        return;
    }
    std::error_code ec;
    // The error_code covers the removal, so a missing file is no error; AudioPath still throws
    // when no project root is set.
    std::filesystem::remove(PathHelper::AudioPath() + "/" + id + ".wav", ec);
}

void QupAssetManager::UnLoadAudio() { audioClips.clear(); }

void QupAssetManager::UnLoadAll() { UnLoadAudio(); }
