#pragma once
// The scene previews of the open project: one PNG file per scene id in its
// "ProjectsIcon" folder, read at the pixel size of a scene-list item.
#include <functional>
#include <glm/vec2.hpp>

#include "stage/scene/scene_preview_store.h"

class ScenePreviewFiles : public ScenePreviewStore {
  public:
    // itemSize gives the size of a scene-list item (the creation screen's scene list).
    explicit ScenePreviewFiles(std::function<glm::vec2()> itemSize)
        : itemSize_(std::move(itemSize)) {}

    // A scene id that is no plain name, or no open project, is logged and reads as none.
    std::shared_ptr<engine::Texture2D> LoadPreview(const std::string& sceneId) override;

  private:
    std::function<glm::vec2()> itemSize_;
};
