#pragma once
// Flat drawing over a picture: the interface's images and texts. Shapes are
// parallelograms in pixels (a rectangle turned, scaled and moved by its
// transforms), filled with a colour or a texture tinted by one, blended over
// what is there by their alpha. Every loop runs along a row of the picture.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/pixel_surface.h"
#include "engine/render/rect.h"

namespace engine {

class Texture2D;

namespace draw2d {

// Pixels that may be drawn: x0 <= x < x1, y0 <= y < y1.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Clip Of(const PixelSurface& surface) { return {0, 0, surface.width, surface.height}; }
    Clip Intersect(const Clip& o) const;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Clip&) const = default;
};

// The point of local (u, v) is origin + u * right + v * up, for u, v in 0..1.
struct Quad {
    glm::vec2 origin{0.0f};
    glm::vec2 right{0.0f};
    glm::vec2 up{0.0f};
};

// How much of a shape is shown, as images fill: a share along an axis, or
// the sector of a turn that starts at an edge's middle.
enum class FillMethod { Whole, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

struct Paint {
    glm::vec4 colour{1.0f};  // multiplies the texture (alpha included)
    const Texture2D* texture = nullptr;
    Rect texels;              // the part of the texture spread over the shape
    float brightness = 1.0f;  // multiplies red, green and blue
    FillMethod fill = FillMethod::Whole;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin =
        FillOrigin::Bottom;  // horizontal: Left or Right; vertical: Bottom or Top
    bool fillClockwise = true;
};

void FillQuad(const PixelSurface& surface, const Clip& clip, const Quad& quad, const Paint& paint);

// Blends colour over a block of pixels by a coverage (0..255) per pixel:
// width by height values, the top row first, as a font rasteriser gives them.
// (x, y) is the block's bottom-left pixel.
void DrawCoverage(const PixelSurface& surface, const Clip& clip, int x, int y, int width,
                  int height, const uint8_t* coverage, glm::vec4 colour);

}  // namespace draw2d
}  // namespace engine
