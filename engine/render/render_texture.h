#pragma once
// An off-screen picture that a camera renders into: 8-bit RGBA colour with a
// depth and stencil buffer, drawn on the GPU. Row 0 is the bottom row, as in
// screen coordinates. Reading a pixel brings the picture back from the GPU
// once after each drawing; a pixel written here goes up before the next one.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gpu_slot.h"
#include "engine/render/rect.h"

namespace engine {

class RenderTexture {
  public:
    // Sizes below one pixel are raised to one.
    RenderTexture(int width, int height, int depth = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    // Bits of the depth buffer asked for (0, 16, 24 or 32); kept as the
    // caller asked, every picture draws with 24.
    int depth() const { return depth_; }
    // Samples per pixel asked for; kept as data, pictures draw one.
    int antiAliasing = 1;
    std::string name;

    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 colour);
    // Every pixel, bottom row first, as the GPU last drew them.
    const std::vector<glm::u8vec4>& pixels() const;

    // The current engine's target that pixel read-backs copy from; empty when none.
    static const std::shared_ptr<RenderTexture>& active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // For the renderer: the copy on the GPU, and what is newer where.
    GpuSlot& gpu() const { return gpu_; }
    // The GPU drew: the pixels here are old.
    void MarkDrawn() { pixelsCurrent_ = false; }
    // The pixels here were changed and must go up before the next drawing;
    // taking the answer clears it.
    bool TakeWritten() { return std::exchange(written_, false); }
    // The pixels kept here, for the renderer's upload and read-back.
    std::vector<glm::u8vec4>& storage() const { return pixels_; }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    int depth_;
    mutable std::vector<glm::u8vec4> pixels_;
    mutable bool pixelsCurrent_ = true;
    bool written_ = false;
    mutable GpuSlot gpu_;
};

class Texture2D;

// Copies the pixels of source (whole pixels, origin bottom left) from the
// active render texture into `into` at (destX, destY). Pixels outside either
// picture are skipped; with no active render texture nothing is copied.
void ReadPixels(Texture2D& into, const Rect& source, int destX, int destY);

}  // namespace engine
