#pragma once
// A stand-in for the project store's scene previews: pictures kept in memory by
// scene id, and a count of the reads.
#include <map>

#include "stage/scene/scene_preview_store.h"

namespace stage_testing {

class FakeScenePreviewStore : public ScenePreviewStore {
  public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> saved;
    int reads = 0;

    std::shared_ptr<engine::Texture2D> LoadPreview(const std::string& sceneId) override {
        ++reads;
        auto it = saved.find(sceneId);
        return it == saved.end() ? nullptr : it->second;
    }
};

}  // namespace stage_testing
