/*
 * Classifies the screen by its shape and produces a character's icon as a PNG file. CaptureCamera
 * finds the canvas scale and passes it to CaptureIcon, which sizes the icon, photographs the
 * character, has a ShadowCapture object turn that picture into one with a clear background, and
 * writes the encoded result. The active render texture is state shared along this path: pixel
 * reads take from it, so a read has to follow its render.
 */
#include "framework/helpers/screen_tool.h"

#include <algorithm>
#include <string>

// Private copy of the encoder, so it cannot clash with another one in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/assets_loader.h"
#include "framework/helpers/shadow_capture.h"

bool ScreenTool::IsTablet() {
    // The casts keep the fraction that integer division would drop: 1024 x 768 gives 1.33 and is a
    // tablet, 1920 x 1080 gives 1.78 and is not.
    return static_cast<float>(engine::Screen::width()) /
               static_cast<float>(engine::Screen::height()) <
           RATIO_BOUNDARY;
}

float ScreenTool::ScreenRatio() {
    return static_cast<float>(engine::Screen::height()) /
           static_cast<float>(engine::Screen::width());
}

std::shared_ptr<engine::RenderTexture> ScreenTool::RenderToNewTarget(engine::Camera* camera,
                                                                     int width, int height) {
    camera->SetEnabled(true);
    auto target = std::make_shared<engine::RenderTexture>(width, height, 16);
    target->antiAliasing = 4;
    // The target has to be attached before Render and made active before a caller reads pixels.
    // The camera is left enabled and attached: Capture undoes both, while ShadowCapture renders
    // twice more into the same target.
    camera->targetTexture = target;
    camera->Render();
    engine::RenderTexture::SetActive(target);
    return target;
}

std::shared_ptr<engine::Texture2D> ScreenTool::Capture(engine::Camera* camera, int iconWidth,
                                                       int iconHeight) {
    RenderToNewTarget(camera, iconWidth, iconHeight);
    auto picture = std::make_shared<engine::Texture2D>(iconWidth, iconHeight);
    engine::ReadPixels(
        *picture, engine::Rect{0, 0, static_cast<float>(iconWidth), static_cast<float>(iconHeight)},
        0, 0);
    camera->targetTexture = nullptr;
    camera->SetEnabled(false);
    return picture;
}

glm::ivec2 ScreenTool::IconSize(float width, float scaleFactor) {
    // A width of 800 at scale 1 gives 800 / 4 = 200 by 1169 / 4 = 292. A width of 400 gives 100 by
    // 146, so both minimums apply and the icon is 160 x 235.
    int w = static_cast<int>(width * scaleFactor);
    int iconWidth = std::max(w / 4, MIN_WIDTH);
    int iconHeight =
        std::max(static_cast<int>(static_cast<float>(w) / ACTOR_RATIO) / 4, MIN_HEIGHT);
    return {iconWidth, iconHeight};
}

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

// PNG rows run top to bottom; the picture's rows run bottom first.
std::string ScreenTool::EncodePng(const engine::Texture2D& picture) {
    std::string png;
    const int w = picture.width(), h = picture.height();
    const auto& rows = picture.pixels();
    // The encoder starts at the last stored row and steps back w * 4 bytes per row; with w = 2 and
    // h = 3 the rows begin at pixels 4, 2 and 0. The picture needs at least one row.
    stbi_write_png_to_func(AppendBytes, &png, w, h, 4,
                           rows.data() + static_cast<std::size_t>(h - 1) * w, -w * 4);
    return png;
}

bool ScreenTool::CaptureCamera(engine::Camera* camera, engine::RectTransform& rect,
                               const std::filesystem::path& path) {
    auto* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        engine::Log::Error("No dress-up room to capture an icon in");
        return false;
    }
    return CaptureIcon(camera, rect.sizeDelta().x, canvas->rootCanvas()->scaleFactor(), path);
}

bool ScreenTool::CaptureIcon(engine::Camera* camera, float viewWidth, float scaleFactor,
                             const std::filesystem::path& path) {
    if (!camera) {
        engine::Log::Error("No camera to capture an icon with");
        return false;
    }
    glm::ivec2 size = IconSize(viewWidth, scaleFactor);
    std::shared_ptr<engine::Texture2D> picture = Capture(camera, size.x, size.y);

    engine::GameObject* blur = AssetsLoader::Load(ShadowCapture::TEMPLATE, nullptr);
    ShadowCapture* capture = blur ? blur->GetComponentInChildren<ShadowCapture>(true) : nullptr;
    if (!capture) {
        if (blur) engine::Log::Error("{} has no icon capture", ShadowCapture::TEMPLATE);
        return false;  // a missing template has been logged by the loader
    }
    // Setup comes first because Capture renders whatever the picture elements show at that moment.
    capture->Setup(picture);
    std::shared_ptr<engine::Texture2D> icon = capture->Capture(size.x, size.y);
    engine::RenderTexture::SetActive(nullptr);
    // One capture object per icon: it goes once it has done its work, or each
    // icon would leave another camera in the dress-up room.
    engine::Destroy(blur);
    if (!icon) return false;
    return engine::WriteFileAtomically(path, EncodePng(*icon));
}
