#pragma once
// An off-screen picture that a camera renders into: 8-bit colour plus a
// depth buffer. Row 0 is the bottom row, as in screen coordinates. The colour
// is its own RGBA buffer, or a buffer it is lent (a window's), drawn into
// in that buffer's row order and channel order.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/pixel_surface.h"
#include "engine/render/rect.h"

namespace engine {

class RenderTexture {
  public:
    // Sizes below one pixel are raised to one.
    RenderTexture(int width, int height, int depth = 24);
    // Draws into memory it does not own; the memory must outlive it.
    explicit RenderTexture(const PixelSurface& lent, int depth = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    // Bits of the depth buffer (0, 16, 24 or 32); kept as the caller asked.
    int depth() const { return depth_; }
    // Samples per pixel asked for; kept as data, the rasteriser draws one.
    int antiAliasing = 1;
    std::string name;

    glm::u8vec4 GetPixel(int x, int y) const { return surface_.format.Unpack(surface_.At(x, y)); }
    void SetPixel(int x, int y, glm::u8vec4 colour) {
        surface_.At(x, y) = surface_.format.Pack(colour);
    }
    float GetDepth(int x, int y) const { return depth_buffer_[Index(x, y)]; }
    void SetDepth(int x, int y, float depth) { depth_buffer_[Index(x, y)] = depth; }
    // The colour rows, for drawing in tight loops.
    const PixelSurface& surface() const { return surface_; }
    // Row y of the depth buffer (bottom row first).
    float* DepthRow(int y) { return depth_buffer_.data() + Index(0, y); }

    // The current engine's target that pixel read-backs copy from; empty when none.
    static const std::shared_ptr<RenderTexture>& active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    int depth_;
    std::vector<uint32_t> ownColour_;  // empty when the colour is lent
    PixelSurface surface_;
    std::vector<float> depth_buffer_;
};

class Texture2D;

// Copies the pixels of source (whole pixels, origin bottom left) from the
// active render texture into `into` at (destX, destY). Pixels outside either
// picture are skipped; with no active render texture nothing is copied.
void ReadPixels(Texture2D& into, const Rect& source, int destX, int destY);

}  // namespace engine
