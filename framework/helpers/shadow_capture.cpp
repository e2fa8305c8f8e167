/*
 * Builds the capture object and computes an icon's transparency. RegisterTemplate assembles a
 * camera and two quads, Setup puts the screenshot on both, and Capture renders them over black and
 * over white into one target and merges the two readings pixel by pixel through GetColor. Setup
 * has to run before Capture, which leaves its render texture active for the caller to reset.
 */
#include "framework/helpers/shadow_capture.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "framework/helpers/screen_tool.h"

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name, glm::vec3 position) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(position);
    child->layer = ShadowCapture::LAYER;
    return child;
}

engine::MeshRenderer* Picture(engine::GameObject* object, glm::vec4 colour) {
    auto* picture = object->AddComponent<engine::MeshRenderer>();
    picture->shape = engine::PrimitiveShape::Quad;
    // An icon's proportions, with a margin for the shadow.
    picture->size = glm::vec3(ScreenTool::ACTOR_RATIO, 1.0f, 0.0f) * 0.9f;
    picture->baseColor = colour;
    // Blended by the screenshot's own alpha, so its clear background stays clear.
    picture->SetSharedMaterial(std::make_shared<engine::Material>("Unlit/Transparent"));
    return picture;
}

}  // namespace

void ShadowCapture::RegisterTemplate() {
    engine::Resources::RegisterTemplate(TEMPLATE, [] {
        engine::GameObject* root = engine::GameObject::Create("Blur");
        // The root stays inactive until the component holds its camera and both pictures.
        root->SetActive(false);
        root->layer = LAYER;
        auto* capture = root->AddComponent<ShadowCapture>();
        // Looking along +Z at the pictures, which fill its view's height.
        engine::GameObject* eye = Child(root, "BlurCamera", {0.0f, 0.0f, -1.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        // Only objects on LAYER are drawn, which is why Child sets the layer on what it creates; a
        // picture on another layer would be missing from the icon.
        camera->cullingMask = 1 << LAYER;
        capture->blurCamera = camera;
        capture->icon = Picture(Child(root, "icon", {0.0f, 0.0f, 0.0f}), glm::vec4(1.0f));
        // The shadow lies behind the icon, a little below and to the right.
        capture->shadow =
            Picture(Child(root, "shadow", {0.02f, -0.02f, 0.01f}), {0.0f, 0.0f, 0.0f, 0.35f});
        root->SetActive(true);
        return root;
    });
}

// Both quads share the texture, so the shadow takes the character's outline; an unset picture is
// skipped.
void ShadowCapture::Setup(const std::shared_ptr<engine::Texture2D>& screenShot) {
    for (const auto& picture : {icon, shadow})
        if (engine::Renderer* renderer = picture.get())
            renderer->material()->SetTexture("_MainTex", screenShot);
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
    // Over black a pixel reads c * a, over white c * a + 1 - a, so the two together yield a.
    // Half-transparent red reads (0.5, 0, 0) and (1, 0.5, 0.5): alpha is 0.5 + 1 - 1 = 0.5 and red
    // is 0.5 / 0.5 = 1. One channel is enough because each background has equal red, green and
    // blue.
    float alpha = black.r + 1.0f - white.r;
    // A pixel that is the background on both renderings is fully clear; its
    // colour would be 0 / 0.
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    return {black.r / alpha, black.g / alpha, black.b / alpha, alpha};
}

namespace {

glm::vec4 ToFloat(glm::u8vec4 c) { return glm::vec4(c) / 255.0f; }
glm::u8vec4 ToBytes(const glm::vec4& c) {
    // Dividing by a small alpha can overshoot 1 through byte rounding, hence the clamp; adding 0.5
    // rounds to the nearest byte instead of down.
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
    // Both renderings share one target, so the black one has to be read before the white one
    // overwrites it.
    std::shared_ptr<engine::Texture2D> black = CaptureView(all);
    camera->backgroundColor = {1, 1, 1, 1};
    camera->Render();
    std::shared_ptr<engine::Texture2D> white = CaptureView(all);

    for (int x = 0; x < white->width(); ++x) {
        for (int y = 0; y < white->height(); ++y) {
            glm::u8vec4 b = black->GetPixel(x, y);
            if (b == glm::u8vec4(0)) continue;
            // The white picture doubles as the result: each pixel is read before it is replaced
            // and is not needed again.
            white->SetPixel(x, y, ToBytes(GetColor(ToFloat(b), ToFloat(white->GetPixel(x, y)))));
        }
    }
    camera->backgroundColor = background;
    camera->clearFlags = clearFlags;
    return white;
}
