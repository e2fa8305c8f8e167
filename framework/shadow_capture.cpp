#include "framework/shadow_capture.h"

#include "engine/core/log.h"
#include "framework/screen_tool.h"

void ShadowCapture::Setup(std::shared_ptr<engine::Texture2D> screenShot) {
    icon = screenShot;
    shadow = std::move(screenShot);
}

std::shared_ptr<engine::Texture2D> ShadowCapture::CaptureView(const engine::RectInt& rect) {
    auto picture = std::make_shared<engine::Texture2D>(rect.width, rect.height);
    engine::ReadPixels(
        *picture,
        engine::Rect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                     static_cast<float>(rect.width), static_cast<float>(rect.height)},
        0, 0);
    return picture;
}

glm::vec4 ShadowCapture::GetColor(const glm::vec4& black, const glm::vec4& white) {
    float alpha = black.r + 1.0f - white.r;
    // A pixel that is the background on both renderings is fully clear; its
    // colour would be 0 / 0.
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    return {black.r / alpha, black.g / alpha, black.b / alpha, alpha};
}

namespace {

glm::vec4 ToFloat(glm::u8vec4 c) { return glm::vec4(c) / 255.0f; }
glm::u8vec4 ToBytes(const glm::vec4& c) {
    return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::shared_ptr<engine::Texture2D> ShadowCapture::Capture(int iconWidth, int iconHeight) {
    engine::Camera* camera = blurCamera.get();
    if (!camera) {
        engine::Log::Error("The icon capture has no camera");
        return nullptr;
    }
    ScreenTool::RenderToNewTarget(camera, iconWidth, iconHeight);

    const engine::CameraClearFlags clearFlags = camera->clearFlags;
    const glm::vec4 background = camera->backgroundColor;
    const engine::RectInt all{0, 0, iconWidth, iconHeight};
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->Render();
    std::shared_ptr<engine::Texture2D> black = CaptureView(all);
    camera->backgroundColor = {1, 1, 1, 1};
    camera->Render();
    std::shared_ptr<engine::Texture2D> white = CaptureView(all);

    for (int x = 0; x < white->width(); ++x) {
        for (int y = 0; y < white->height(); ++y) {
            glm::u8vec4 b = black->GetPixel(x, y);
            if (b == glm::u8vec4(0)) continue;
            white->SetPixel(x, y, ToBytes(GetColor(ToFloat(b), ToFloat(white->GetPixel(x, y)))));
        }
    }
    camera->backgroundColor = background;
    camera->clearFlags = clearFlags;
    return white;
}
