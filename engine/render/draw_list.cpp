/*
 * Turns quads and masks into one flat vertex array and a list of commands that name ranges of it,
 * without calling the GPU. AddQuad and PushMask append their vertices at the end, so a command's
 * firstVertex holds until Clear. PushMask and PopMask keep maskDepth_ equal to the size of
 * pushed_, and AddQuad stamps that depth on the run it starts or extends.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/files/resources.h"

namespace engine {

// Clips that do not meet come out with x0 >= x1 or y0 >= y1, which empty() reports; nothing is
// clamped here.
PixelClip PixelClip::Intersect(const PixelClip& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DrawList::AddVertices(const PixelQuad& q, glm::vec4 uv, glm::vec4 colour, glm::vec4 params) {
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        glm::vec2 l = corners[i];
        vertices_.push_back({q.origin + l.x * q.right + l.y * q.up,
                             {uv.x + l.x * uv.z, uv.y + l.y * uv.w},
                             l,
                             colour,
                             params});
    }
}

void DrawList::AddQuad(const PixelQuad& quad, const QuadPaint& paint, const PixelClip& clip) {
    if (clip.empty() || paint.colour.a <= 0.0f) return;
    if (paint.fill != FillMethod::Whole && paint.fillAmount <= 0.0f) return;
    const Texture2D* texture = paint.texture;
    glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (texture)
        uv = {paint.texels.x / texture->width(), paint.texels.y / texture->height(),
              paint.texels.width / texture->width(), paint.texels.height / texture->height()};
    // Only the newest command may grow, which keeps the drawing order: a mask pushed or popped in
    // between has another kind and so ends the run.
    Command* last = commands_.empty() ? nullptr : &commands_.back();
    if (!last || last->kind != Command::Kind::Shapes || last->texture != texture ||
        last->clip != clip || last->maskDepth != maskDepth_) {
        commands_.push_back({Command::Kind::Shapes, texture, clip, maskDepth_,
                             static_cast<uint32_t>(vertices_.size()), 0});
        last = &commands_.back();
    }
    // The last value packs two: Left, clockwise, is 3 + 4 = 7, which the shader splits again into
    // 7 % 4 = 3 and 7 >= 4.
    glm::vec4 params(paint.brightness, static_cast<float>(paint.fill),
                     std::clamp(paint.fillAmount, 0.0f, 1.0f),
                     static_cast<float>(paint.fillOrigin) + (paint.fillClockwise ? 4.0f : 0.0f));
    AddVertices(quad, uv, paint.colour, params);
    last->vertexCount += 6;
}

void DrawList::PushMask(std::span<const MaskShape> shapes) {
    // Shapes first, holes after: a hole is taken out of every shape of its mask.
    Command command{Command::Kind::PushMask,
                    nullptr,
                    {},
                    maskDepth_,
                    static_cast<uint32_t>(vertices_.size()),
                    0};
    // Two passes leave the holes in one range right behind the shapes, so firstVertex and two
    // counts describe both.
    for (bool holes : {false, true})
        for (const MaskShape& s : shapes) {
            if (s.hole != holes) continue;
            float fill = s.kind == MaskShape::Kind::Circle ? CIRCLE_FILL : 0.0f;
            AddVertices(s.quad, {0, 0, 1, 1}, glm::vec4(1.0f), {1.0f, fill, 1.0f, 0.0f});
            (holes ? command.holeVertexCount : command.vertexCount) += 6;
        }
    commands_.push_back(command);
    pushed_.push_back(command);
    ++maskDepth_;
}

void DrawList::PopMask() {
    if (pushed_.empty()) return;
    // The copy keeps the push's vertex range and the depth around the mask, so a pop adds no
    // vertices.
    Command pop = pushed_.back();
    pushed_.pop_back();
    pop.kind = Command::Kind::PopMask;
    commands_.push_back(pop);
    --maskDepth_;
}

void DrawList::Clear() {
    vertices_.clear();
    commands_.clear();
    pushed_.clear();
    maskDepth_ = 0;
}

}  // namespace engine
