/*
 * Maps a character name to a sprite of the whole picture: PathHelper composes and checks the path,
 * TextureTool reads the picture, and a rejected path or an unread picture ends in a null pointer.
 */
#include "projects/dress_icon_files.h"

#include "engine/core/log.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"

std::shared_ptr<engine::Sprite> LoadDressIcon(const std::string& dressName, glm::vec2 size) {
    std::shared_ptr<engine::Texture2D> picture;
    try {
        picture = TextureTool::LoadTexture(PathHelper::ActorPreviewPath(dressName), size);
    } catch (const projects::UnsafePathError& error) {
        engine::Log::Error("The icon of character {} is not read: {}", dressName, error.what());
        return nullptr;
    }
    if (!picture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = dressName;
    // The size is read before the move below, which leaves picture empty.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(picture->width()),
                    static_cast<float>(picture->height())};
    sprite->texture = std::move(picture);
    return sprite;
}
