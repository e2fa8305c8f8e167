/*
 * Stores a material's properties in three maps by name, so a float, a colour and a texture may
 * share one name. Getters look up without inserting and fall back to a default, while setters add
 * or overwrite. A texture, its offset and its scale live in one slot.
 */
#include "engine/render/material.h"

namespace engine {

bool Material::HasProperty(const std::string& p) const {
    // A name also counts once only its offset or scale was set, with no texture.
    return floats_.count(p) || colors_.count(p) || textures_.count(p);
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& p, float value) { floats_[p] = value; }

glm::vec4 Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetColor(const std::string& p, const glm::vec4& value) { colors_[p] = value; }

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<Texture2D> texture) {
    // Assigns just this member, so an offset or scale set earlier stays.
    textures_[p].texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureOffset(const std::string& p, const glm::vec2& offset) {
    textures_[p].offset = offset;
}

glm::vec2 Material::GetTextureScale(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

void Material::SetTextureScale(const std::string& p, const glm::vec2& scale) {
    textures_[p].scale = scale;
}

}  // namespace engine
