#pragma once
// Removes the background from a character's icon: the capture object's own
// camera sees the icon picture twice, once over black and once over white,
// and the two renderings give each pixel its transparency.
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/ref.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"

class ShadowCapture : public engine::Component {
  public:
    // The template "Prefab/Blur": this component, its camera and the two
    // picture elements, on a layer that only that camera sees.
    static constexpr const char* TEMPLATE = "Prefab/Blur";
    static constexpr int LAYER = 30;
    static void RegisterTemplate();

    engine::Ref<engine::Camera> blurCamera;
    // The picture elements the camera sees: the screenshot itself and its shadow.
    engine::Ref<engine::Renderer> icon;
    engine::Ref<engine::Renderer> shadow;

    // Shows screenShot on both picture elements.
    void Setup(const std::shared_ptr<engine::Texture2D>& screenShot);
    // Null when the capture object has no camera.
    std::shared_ptr<engine::Texture2D> Capture(int iconWidth, int iconHeight);
    // The pixels of rect of the active render texture.
    static std::shared_ptr<engine::Texture2D> CaptureView(const engine::RectInt& rect);
    // The colour without the background, from renderings over black and over white.
    static glm::vec4 GetColor(const glm::vec4& black, const glm::vec4& white);
};
