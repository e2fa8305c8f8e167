#pragma once
// The face and mouth atlases of the actors, by texture name. Scene-bound:
// each scene that needs them builds its own table.
#include <map>
#include <memory>
#include <string>

#include "engine/files/resources.h"
#include "framework/core/singleton.h"

class ResourceManager : public Singleton<ResourceManager> {
  public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> KActorFaces;

    void Init();
    // Adds every texture of "Textures/Faces" under its name. Loading the folder
    // again adds nothing; a second texture under a name already taken is an
    // error that stops the loading.
    void LoadFacesTextures();
    std::map<std::string, std::shared_ptr<engine::Texture2D>>& GetFacesTextures() {
        return KActorFaces;
    }
};
