#pragma once
// Pictures on disk: PNG files to textures and back.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/files/resources.h"

class TextureTool {
  public:
    // The picture at path in its own size (size only names what the caller
    // expects); null when there is no file, or when it is no picture (logged).
    static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path, glm::vec2 size);
    // Writes the picture as PNG at path, replacing any file there whole. False
    // (logged) when it cannot be written.
    static bool SaveTexture(const engine::Texture2D& picture, const std::string& path);
};
