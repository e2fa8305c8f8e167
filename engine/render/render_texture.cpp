#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/files/resources.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depth_(depth),
      ownColour_(static_cast<std::size_t>(width_) * height_, 0u),
      depth_buffer_(ownColour_.size(), 1.0f) {
    surface_ = {reinterpret_cast<uint8_t*>(ownColour_.data()),
                static_cast<std::ptrdiff_t>(width_ * sizeof(uint32_t)), width_, height_,
                PixelFormat::Rgba()};
}

RenderTexture::RenderTexture(const PixelSurface& lent, int depth)
    : width_(lent.width),
      height_(lent.height),
      depth_(depth),
      surface_(lent),
      depth_buffer_(static_cast<std::size_t>(width_) * height_, 1.0f) {}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return Services::Current().activeRenderTexture();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    Services::Current().activeRenderTexture() = std::move(texture);
}

void ReadPixels(Texture2D& into, const Rect& source, int destX, int destY) {
    const std::shared_ptr<RenderTexture>& from = RenderTexture::active();
    if (!from) return;
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y, dy = destY + y;
        if (sy < 0 || sy >= from->height() || dy < 0 || dy >= into.height()) continue;
        for (int x = 0; x < w; ++x) {
            int sx = x0 + x, dx = destX + x;
            if (sx < 0 || sx >= from->width() || dx < 0 || dx >= into.width()) continue;
            into.SetPixel(dx, dy, from->GetPixel(sx, sy));
        }
    }
}

}  // namespace engine
