#pragma once
// A camera: how the scene is projected onto the screen (or onto a render
// texture), what it clears and which layers it draws.
//
// Camera space looks down +Z like the objects do; the projection is the
// usual right-handed clip space, so the view matrix flips Z. Screen points are
// pixels from the bottom-left corner, with z the distance in front of the
// camera along its forward axis.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/ray.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The enabled camera of an active object tagged "MainCamera" that was
    // enabled first.
    static Camera* main();
    // Enabled cameras of active objects, by ascending depth.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units

    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport as fractions of the target
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask = -1;  // one bit per layer
    std::shared_ptr<RenderTexture> targetTexture;

    // The viewport in pixels of the target (the screen when there is none).
    Rect pixelRect() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    // From the settings above unless a matrix was set.
    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& matrix) { customProjection_ = matrix; }
    void ResetProjectionMatrix() { customProjection_.reset(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // Viewport points are fractions of this camera's viewport (0 to 1).
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    // Draws the scene into targetTexture; without a target there is no
    // picture to draw into (headless), so nothing happens.
    void Render();
    // Clears its viewport of target as the clear flags say, then draws the
    // renderers of active objects on the layers of its culling mask.
    void RenderInto(const RenderTarget& target) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec2 TargetSize() const;
    // Screen x, y to normalised device x, y.
    glm::vec2 ScreenToNdc(const glm::vec2& screen) const;

    std::optional<glm::mat4> customProjection_;
};

}  // namespace engine
