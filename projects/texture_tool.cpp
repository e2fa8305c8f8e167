/*
 * Loads pictures through the engine's texture decoder and saves them by encoding to PNG before an
 * atomic write.
 */
#include "projects/texture_tool.h"

#include <filesystem>

#include "engine/files/file_util.h"
#include "framework/helpers/screen_tool.h"

std::shared_ptr<engine::Texture2D> TextureTool::LoadTexture(const std::string& path,
                                                            glm::vec2 size) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    // The cast is unchecked and relies on the decoder returning a Texture2D; null stays null.
    return std::static_pointer_cast<engine::Texture2D>(
        engine::resource_decoders::Texture(std::filesystem::path(path)));
}

bool TextureTool::SaveTexture(const engine::Texture2D& picture, const std::string& path) {
    return engine::WriteFileAtomically(path, ScreenTool::EncodePng(picture));
}
