#pragma once
// Where a scene finds its saved preview picture. The pictures are the project
// store's (a file per scene id in the open project, read at the size of a
// scene-list item), which stands above the stage; whoever makes a scene hands
// it one of these.
#include <memory>
#include <string>

#include "engine/files/resources.h"

class ScenePreviewStore {
  public:
    virtual ~ScenePreviewStore() = default;

    // The saved preview of the scene; null when none is saved, and when the
    // saved one cannot be read, which the store logs and leaves on disk as it is.
    virtual std::shared_ptr<engine::Texture2D> LoadPreview(const std::string& sceneId) = 0;
};
