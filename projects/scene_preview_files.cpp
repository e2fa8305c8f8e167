/*
 * Turns a scene id into its preview path and loads that picture, catching the path error so that a
 * bad id yields null instead of an exception.
 */
#include "projects/scene_preview_files.h"

#include "engine/core/log.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"

std::shared_ptr<engine::Texture2D> ScenePreviewFiles::LoadPreview(const std::string& sceneId) {
    std::string path;
    try {
        path = PathHelper::ProjectPreviewPath(sceneId);
    } catch (const projects::UnsafePathError& error) {
        engine::Log::Error("The preview of scene {} is not read: {}", sceneId, error.what());
        return nullptr;
    }
    // Without a size callback the size passed is zero.
    return TextureTool::LoadTexture(path, itemSize_ ? itemSize_() : glm::vec2(0.0f));
}
