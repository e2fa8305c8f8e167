/*
 * Fills the face texture table from one resource folder, keyed by texture name.
 */
#include "framework/core/resource_manager.h"

#include "engine/core/log.h"

void ResourceManager::Init() { LoadFacesTextures(); }

void ResourceManager::LoadFacesTextures() {
    for (auto& texture : engine::Resources::LoadAll<engine::Texture2D>("Textures/Faces")) {
        auto [it, added] = KActorFaces.emplace(texture->name, texture);
        // emplace leaves an existing entry alone, so only a different texture under that name gets
        // past here.
        if (added || it->second == texture) continue;
        engine::Log::Error("ResourceManager: a face texture named {} is already loaded",
                           texture->name);
        // Textures added before the clash stay in the table.
        return;
    }
}
