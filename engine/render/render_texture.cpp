/*
 * Keeps a picture's pixels in main memory in step with its copy on the GPU by two flags.
 * pixelsCurrent_ falls when the GPU draws, and the next read fetches the picture once; written_
 * rises on a write here, until the renderer takes it.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/files/resources.h"
#include "engine/render/gpu.h"
#include "engine/render/render_target.h"

namespace engine {

// Holds a plain pointer, so the texture must outlive the target.
RenderTarget RenderTarget::Of(RenderTexture& texture) {
    return {&texture, texture.width(), texture.height()};
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depth_(depth),
      pixels_(static_cast<std::size_t>(width_) * height_, glm::u8vec4(0)) {}

const std::vector<glm::u8vec4>& RenderTexture::pixels() const {
    // A new texture counts as current, so reading it before any drawing gives its zeroed pixels
    // without a read-back.
    if (!pixelsCurrent_) {
        gpu::ReadBack(*this);
        pixelsCurrent_ = true;
    }
    return pixels_;
}

glm::u8vec4 RenderTexture::GetPixel(int x, int y) const {
    // Reads outside the picture take the nearest edge pixel, whereas SetPixel ignores such writes.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels()[Index(x, y)];
}

void RenderTexture::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels();  // the rest of the picture as last drawn
    pixels_[Index(x, y)] = colour;
    written_ = true;
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return Services::Current().activeRenderTexture();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    Services::Current().activeRenderTexture() = std::move(texture);
}

void ReadPixels(Texture2D& into, const Rect& source, int destX, int destY) {
    const std::shared_ptr<RenderTexture>& from = RenderTexture::active();
    if (!from) return;
    const std::vector<glm::u8vec4>& pixels = from->pixels();
    // The casts drop fractions: 2.7 becomes 2.
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y, dy = destY + y;
        if (sy < 0 || sy >= from->height() || dy < 0 || dy >= into.height()) continue;
        for (int x = 0; x < w; ++x) {
            // Skipped pixels keep their place: with x0 = -2 and destX = 0, source column 0 lands
            // in column 2.
            int sx = x0 + x, dx = destX + x;
            if (sx < 0 || sx >= from->width() || dx < 0 || dx >= into.width()) continue;
            into.SetPixel(dx, dy, pixels[static_cast<std::size_t>(sy) * from->width() + sx]);
        }
    }
}

}  // namespace engine
