/*
 * Keeps a list of rectangles to cut out of a coloured layer and draws the layer as one quad under
 * a mask built from them. The holes are read afresh at each draw and hit test, so they follow
 * their rectangles. Entries whose rectangle is gone are dropped before the list is read, which
 * makes the later dereferences valid. Raycast leaves the holes to touchFilter and does not test
 * them itself.
 */
#include "engine/ui/hole_mask.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HoleMask::AddHole(RectTransform& rect, Shape shape) {
    DropDestroyed();
    for (Hole& hole : holes_)
        if (hole.rect.get() == &rect) {
            hole.shape = shape;
            return;
        }
    holes_.push_back({RectRef(&rect), shape});
}

void HoleMask::RemoveHole(RectTransform& rect) {
    std::erase_if(holes_, [&](const Hole& h) { return !h.rect || h.rect.get() == &rect; });
}

int HoleMask::holeCount() {
    DropDestroyed();
    return static_cast<int>(holes_.size());
}

void HoleMask::DropDestroyed() {
    std::erase_if(holes_, [](const Hole& h) { return !h.rect; });
}

bool HoleMask::InHole(glm::vec2 screen, const Camera* camera) {
    DropDestroyed();
    for (Hole& hole : holes_) {
        glm::vec2 local;
        RectTransform& rect = *hole.rect.get();
        // A hidden hole is skipped but stays in the list, so it cuts again once its object is
        // active.
        if (!rect.gameObject()->activeInHierarchy()) continue;
        if (!rect_utility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local))
            continue;
        Rect r = rect.rect();
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        if (hole.shape == Shape::Rectangle) {
            if (local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax())
                return true;
            continue;
        }
        // Scaling by the half sizes turns the ellipse into a unit circle. In a 200 x 100 hole, a
        // point (50, 40) from the centre gives 0.25 + 0.64 = 0.89, inside; (80, 40) gives 1.28,
        // outside.
        glm::vec2 d = (local - glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f)) /
                      glm::vec2(r.width * 0.5f, r.height * 0.5f);
        if (d.x * d.x + d.y * d.y <= 1.0f) return true;
    }
    return false;
}

bool HoleMask::Raycast(glm::vec2 screen, const Camera* camera) {
    if (!Graphic::Raycast(screen, camera)) return false;
    return !touchFilter || touchFilter(screen, camera);
}

void HoleMask::Draw(const GraphicDraw& draw) {
    if (!rectTransform()) return;
    DropDestroyed();
    std::vector<MaskShape> shapes;
    shapes.reserve(holes_.size() + 1);
    PixelQuad layer = ScreenQuad(draw.camera);
    // The layer's own shape comes first, and the holes after it are taken out of it.
    shapes.push_back({MaskShape::Kind::Rectangle, layer, false});
    for (Hole& hole : holes_) {
        if (!hole.rect->gameObject()->activeInHierarchy()) continue;
        MaskShape::Kind kind =
            hole.shape == Shape::Circle ? MaskShape::Kind::Circle : MaskShape::Kind::Rectangle;
        shapes.push_back({kind, ScreenQuadOf(*hole.rect.get(), draw.camera), true});
    }
    QuadPaint paint;
    paint.colour = FinalColor(draw.alpha);
    paint.brightness = Brightness();
    draw.list->PushMask(shapes);
    draw.list->AddQuad(layer, paint, draw.clip);
    // The mask must be popped here, or it would also cut whatever is drawn next.
    draw.list->PopMask();
}

}  // namespace engine
