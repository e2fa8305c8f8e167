#pragma once
// The tablet/phone decision, screen ratios, layout constants and the capture
// of a dressed character's icon.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {
class Camera;
class RectTransform;
class RenderTexture;
class Texture2D;
}  // namespace engine

class ScreenTool {
  public:
    static constexpr float RATIO_BOUNDARY = 32.0f / 21.0f;  // 1.5238096
    static constexpr float DESIGN_WIDTH = 1024.0f;
    static constexpr float DESIGN_HEIGHT = 768.0f;
    static constexpr float STAGE_DESIGN_RATIO = 4.0f / 3.0f;
    static constexpr float ACTOR_RATIO = 0.684f;
    static constexpr int MIN_WIDTH = 160;
    static constexpr int MIN_HEIGHT = 235;
    static constexpr float BOUND_DISTANCE = 60.0f;
    static constexpr float BUTTONS_DISTANCE = 8.0f;
    static constexpr float STAGE_ZODUR_DISTANCE_RATIO = 1.0f / 3.0f;

    // Screens narrower than RATIO_BOUNDARY (width / height) take the tablet layouts.
    static bool IsTablet();
    // Height / width.
    static float ScreenRatio();

    // Renders camera into a new iconWidth x iconHeight picture. The render
    // texture stays the active one until the caller resets it.
    static std::shared_ptr<engine::Texture2D> Capture(engine::Camera* camera, int iconWidth,
                                                      int iconHeight);

    // Enables camera and renders it into a new width x height render texture
    // (16-bit depth, 4x anti-aliasing), which becomes its target and the active one.
    static std::shared_ptr<engine::RenderTexture> RenderToNewTarget(engine::Camera* camera,
                                                                    int width, int height);

    // The icon size for a model view `width` canvas units wide on a canvas of
    // scale factor `scaleFactor`: a quarter of it, at least MIN_WIDTH x MIN_HEIGHT.
    static glm::ivec2 IconSize(float width, float scaleFactor);

    // Writes the icon of a dressed character, with a transparent background, as
    // a PNG at path; rect is the dress-up room's model view, whose width and
    // canvas give the icon's size.
    static bool CaptureCamera(engine::Camera* camera, engine::RectTransform& rect,
                              const std::filesystem::path& path);
    // The picture as the bytes of a PNG file.
    static std::string EncodePng(const engine::Texture2D& picture);

    // The same for a view viewWidth canvas units wide on a canvas of scale
    // factor scaleFactor. False (logged) when the camera, the capture object or
    // the file is missing.
    static bool CaptureIcon(engine::Camera* camera, float viewWidth, float scaleFactor,
                            const std::filesystem::path& path);
};
