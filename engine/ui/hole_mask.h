#pragma once
// A dark layer over a rectangle with holes cut in it: a spotlight on one
// thing, or a guide that shows where to tap. Each hole is the rectangle of a
// RectTransform the user adds, or the ellipse inscribed in it, so the holes
// follow whatever moves those rectangles; a hole whose object is destroyed is
// dropped. It is drawn through the draw list's stencil masks, with the holes
// taken out of the layer.
//
// Which touches it takes is its user's call: touchFilter answers "the mask
// takes this touch" for a point inside its rectangle. With no filter it takes
// every touch there, holes included; a filter that lets touches through the
// holes asks InHole.
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class HoleMask : public Graphic {
  public:
    enum class Shape { Circle, Rectangle };

    std::function<bool(glm::vec2 screen, const Camera* camera)> touchFilter;

    HoleMask() { color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f); }

    // Adding a rectangle again changes its shape.
    void AddHole(RectTransform& rect, Shape shape);
    void RemoveHole(RectTransform& rect);
    void ClearHoles() { holes_.clear(); }
    // The holes whose rectangles still exist (a hidden one cuts nothing).
    int holeCount();

    // Whether a screen point lies in one of the holes.
    bool InHole(glm::vec2 screen, const Camera* camera);

    bool Raycast(glm::vec2 screen, const Camera* camera) override;
    void Draw(const GraphicDraw& draw) override;

  private:
    struct Hole {
        RectRef rect;
        Shape shape;
    };
    void DropDestroyed();

    std::vector<Hole> holes_;
};

}  // namespace engine
