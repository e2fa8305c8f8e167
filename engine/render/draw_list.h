#pragma once
// What the interface asks the GPU to draw, with no OpenGL in it: shapes in
// pixels of a target (a rectangle turned, scaled and moved by its
// transforms), filled with a colour or a texture tinted by one, each kept to
// a clipping rectangle; and masks, nested stencil shapes (rectangles and
// circles, less their holes) that keep what is drawn after them inside them
// until they are popped. The widgets fill a list; the back end draws it in
// order, batching neighbours that share a texture, a clip and a mask.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/rect.h"

namespace engine {

class Texture2D;

// Pixels that may be drawn: x0 <= x < x1, y0 <= y < y1.
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    PixelClip Intersect(const PixelClip& o) const;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelClip&) const = default;
};

// The point of local (u, v) is origin + u * right + v * up, for u, v in 0..1.
struct PixelQuad {
    glm::vec2 origin{0.0f};
    glm::vec2 right{0.0f};
    glm::vec2 up{0.0f};
};

// How much of a shape is shown, as images fill: a share along an axis, or
// the sector of a turn that starts at an edge's middle.
enum class FillMethod { Whole, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

struct QuadPaint {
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

// A stencil shape: the rectangle of its quad, or the ellipse inscribed in it;
// a hole takes its shape out of the others of its mask.
struct MaskShape {
    enum class Kind { Rectangle, Circle };
    Kind kind = Kind::Rectangle;
    PixelQuad quad;
    bool hole = false;
};

class DrawList {
  public:
    // One vertex of a shape: where it is, where it samples, where it lies in
    // its shape (0..1), its colour, and (brightness, fill, amount, origin +
    // 4 when clockwise).
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;
        glm::vec4 colour;
        glm::vec4 params;
    };
    // A run of triangles drawn alike, or a mask pushed or popped (a pop
    // names the shapes of its push again).
    struct Command {
        enum class Kind { Shapes, PushMask, PopMask };
        Kind kind = Kind::Shapes;
        const Texture2D* texture = nullptr;  // null: plain colour
        PixelClip clip;
        int maskDepth = 0;  // masks around it
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t holeVertexCount = 0;  // of a mask: its holes, after its shapes
    };
    // The fill code of a vertex that cuts its shape to the inscribed ellipse.
    static constexpr float CIRCLE_FILL = 4.0f;

    void AddQuad(const PixelQuad& quad, const QuadPaint& paint, const PixelClip& clip);
    // Masks what follows by the shapes (the holes taken out), inside the masks around it.
    void PushMask(std::span<const MaskShape> shapes);
    void PopMask();
    void Clear();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Command>& commands() const { return commands_; }
    int maskDepth() const { return maskDepth_; }

  private:
    void AddVertices(const PixelQuad& quad, glm::vec4 uvRect, glm::vec4 colour, glm::vec4 params);

    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::vector<Command> pushed_;  // the masks in force, innermost last
    int maskDepth_ = 0;
};

}  // namespace engine
