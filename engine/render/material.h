#pragma once
// Materials: a shader name and a bag of named properties (floats, colours,
// textures with offset and scale), as renderers carry them.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

class Material {
  public:
    explicit Material(std::string shaderName = "Standard") : shaderName(std::move(shaderName)) {}

    std::string name;
    std::string shaderName;

    bool HasProperty(const std::string& property) const;

    // Unset properties read as 0, (1, 1, 1, 1), no texture, offset 0 and scale 1.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    glm::vec4 GetColor(const std::string& property = "_Color") const;
    void SetColor(const std::string& property, const glm::vec4& value);
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }

    std::shared_ptr<Texture2D> GetTexture(const std::string& property = "_MainTex") const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
    glm::vec2 GetTextureOffset(const std::string& property = "_MainTex") const;
    void SetTextureOffset(const std::string& property, const glm::vec2& offset);
    glm::vec2 GetTextureScale(const std::string& property = "_MainTex") const;
    void SetTextureScale(const std::string& property, const glm::vec2& scale);

  private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, TextureSlot> textures_;
};

}  // namespace engine
