#pragma once
// The open project's voice clips in memory: loaded when a project opens, handed
// to the "record" block, registered when recorded, forgotten when deleted. The
// list of clip ids is the open project's own (its QupAssetInfo), which this
// manager reads and changes; the project file keeps it at the next save.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/timing/routine.h"
#include "framework/core/singleton.h"
#include "model/projects/qup_records.h"

class QupAssetManager : public Singleton<QupAssetManager> {
  public:
    // The open project's clip list, set by the project store when it opens a
    // project; the store outlives this scene's manager. None: no project is open.
    Zorvat::Def::QupAssetInfo* projectAssets = nullptr;

    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClips;
    std::function<void(const std::optional<std::string>&)> loadCallBack;
    std::string audioPath;
    int audioNeedLoadCount = 0;
    std::optional<std::string> error;

    // Loads every listed clip from path + "/" + id + ".wav", each on a later
    // frame; loadCallBack gets the last error once all have ended. A project
    // without clips starts nothing and never calls back.
    void Load(const std::string& path,
              std::function<void(const std::optional<std::string>&)> callBack);
    // The loaded clip, or null (logged).
    std::shared_ptr<engine::AudioClip> GetAudio(const std::string& id) const;
    // Registers a recorded clip whose file is written. An id already loaded is an
    // error (logged) and changes nothing.
    void AddAudio(const std::string& id, std::shared_ptr<engine::AudioClip> clip);
    // Forgets the clip and, when the project lists it, deletes its file.
    void DeleteAudio(const std::string& id);
    void UnLoadAudio();
    void UnLoadAll();

  private:
    engine::Task<> LoadOne(std::string id);
};
