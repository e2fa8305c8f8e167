/*
 * Turns images and texts into quads on a draw list. A draw projects the graphic's rectangle to
 * screen pixels, mixes its final colour from its own colour, tint, material and group alpha, and
 * adds quads under the clip it was given. An image is one quad; a text is laid out at its
 * on-screen pixel size and adds a quad for each glyph that has coverage, taken from the font's
 * atlas. Selectables fade a graphic through the tint, which leaves its own colour untouched.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object and passes over disabled canvases, so a canvas
    // higher up can take their place.
    for (GameObject* o = gameObject(); o; o = o->transform().parentObject())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    // A fade still running would go on writing tint_ against the new one, so it ends first, even
    // when the new colour is set at once.
    tintTween_.Kill();
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0.0f) {
        tint_ = target;
        return;
    }
    // The callbacks capture this, hence the link that ties the tween to the graphic.
    tintTween_ = Tweens::Color([this] { return tint_; }, [this](glm::vec4 c) { tint_ = c; }, target,
                               duration)
                     .SetEase(Ease::Linear)
                     .SetUnscaled(ignoreTimeScale)
                     .SetLink(this);
}

glm::vec4 Graphic::FinalColor(float groupAlpha) const {
    glm::vec4 c = color * tint_;
    if (material && material->HasProperty("_Color")) c *= material->GetColor("_Color");
    c.a *= groupAlpha;
    return c;
}

float Graphic::Brightness() const {
    return material && material->HasProperty("_Brightness") ? material->GetFloat("_Brightness")
                                                            : 1.0f;
}

PixelQuad ScreenQuadOf(RectTransform& rect, const Camera* camera) {
    // Three corners are enough: the fourth follows as origin + right + up, which holds for a
    // rotated rectangle too.
    auto corners = rect.GetWorldCorners();  // bl, tl, tr, br
    glm::vec2 bl = rect_utility::WorldToScreenPoint(camera, corners[0]);
    glm::vec2 tl = rect_utility::WorldToScreenPoint(camera, corners[1]);
    glm::vec2 br = rect_utility::WorldToScreenPoint(camera, corners[3]);
    return {bl, br - bl, tl - bl};
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* camera) {
    RectTransform* rect = rectTransform();
    return rect && rect_utility::RectangleContainsScreenPoint(*rect, screen, camera);
}

void Image::Draw(const GraphicDraw& draw) {
    if (!rectTransform()) return;
    PixelQuad quad = ScreenQuad(draw.camera);
    QuadPaint paint;
    paint.colour = FinalColor(draw.alpha);
    paint.brightness = Brightness();
    if (sprite && sprite->texture) {
        paint.texture = sprite->texture.get();
        paint.texels = sprite->rect;
        if (preserveAspect && sprite->rect.height > 0.0f) {
            // Shrink one side about the centre so the picture keeps its shape.
            float want = sprite->rect.width / sprite->rect.height;
            float w = glm::length(quad.right), h = glm::length(quad.up);
            if (w > 0.0f && h > 0.0f) {
                glm::vec2 centre = quad.origin + (quad.right + quad.up) * 0.5f;
                // A 200 x 100 sprite in a 300 x 300 quad wants 2 but has 1, so up is scaled by 300
                // / 2 / 300 = 0.5 and the picture becomes 300 x 150. The origin then moves to keep
                // the centre in place.
                if (w / h > want)
                    quad.right *= want * h / w;
                else
                    quad.up *= w / want / h;
                quad.origin = centre - (quad.right + quad.up) * 0.5f;
            }
        }
    }
    if (type == Type::Filled) {
        paint.fill = fillMethod;
        paint.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
        paint.fillOrigin = fillOrigin;
        paint.fillClockwise = fillClockwise;
    }
    draw.list->AddQuad(quad, paint, draw.clip);
}

glm::vec2 Image::preferredSize() const { return sprite ? sprite->rect.size() : glm::vec2(0.0f); }

Font* Text::ResolveFont() {
    // The default face is stored in the public font field on first use; the result is null when
    // that face could not be loaded.
    if (!font) font = Font::Default();
    return font.get();
}

float Text::preferredWidth() {
    Font* f = ResolveFont();
    if (!f) return 0.0f;
    return LayOutText(*f, DecodeUtf8(text), std::max(fontSize, 1), 0.0f, 0.0f, alignment, false,
                      lineSpacing)
        .width;
}

float Text::preferredHeight() {
    Font* f = ResolveFont();
    if (!f || !rectTransform()) return 0.0f;
    // The height depends on the rectangle's current width when wrap is on, so the width has to be
    // settled before this is asked.
    return LayOutText(*f, DecodeUtf8(text), std::max(fontSize, 1), rectTransform()->rect().width,
                      0.0f, alignment, wrap, lineSpacing)
        .height;
}

void Text::Draw(const GraphicDraw& draw) {
    Font* f = ResolveFont();
    if (!f || text.empty() || !rectTransform()) return;
    PixelQuad quad = ScreenQuad(draw.camera);
    // Texts lie flat on the screen: the rectangle's extent there sets the box
    // and the scale at which glyphs are rasterised.
    Rect local = rectTransform()->rect();
    // Adding both edges gives the extent of the bounding box, which also holds for a rectangle
    // turned by 90 degrees.
    float width = std::abs(quad.right.x) + std::abs(quad.up.x);
    float height = std::abs(quad.right.y) + std::abs(quad.up.y);
    // A rectangle 30 units high that covers 60 pixels gives scale 2, so font size 14 is rasterised
    // at 28 pixels.
    float scale = local.height > 0.0f ? height / local.height
                                      : (local.width > 0.0f ? width / local.width : 1.0f);
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    float left = std::min({quad.origin.x, quad.origin.x + quad.right.x, quad.origin.x + quad.up.x,
                           quad.origin.x + quad.right.x + quad.up.x});
    float top = std::max({quad.origin.y, quad.origin.y + quad.right.y, quad.origin.y + quad.up.y,
                          quad.origin.y + quad.right.y + quad.up.y});
    TextLayout laid =
        LayOutText(*f, DecodeUtf8(text), pixelSize, width, height, alignment, wrap, lineSpacing);
    GlyphAtlas& atlas = f->atlas();
    auto drawAll = [&](glm::vec2 offset, glm::vec4 colour) {
        QuadPaint paint;
        paint.colour = colour;
        for (const TextLayout::Placed& p : laid.glyphs) {
            const Font::Glyph& g = *p.glyph;
            if (g.coverage.empty()) continue;
            paint.texels = atlas.Place(g);
            paint.texture = atlas.texture().get();  // after placing: the atlas may have grown
            // Whole-pixel positions match each texel to one pixel and keep glyphs sharp. Screen y
            // runs upwards: with top 100, baseline 20, g.top 15 and height 18, the glyph's top is
            // at 95 and its quad starts at 77.
            int x = static_cast<int>(std::lround(left + p.x + offset.x)) + g.left;
            int glyphTop = static_cast<int>(std::lround(top - p.baseline + offset.y)) + g.top;
            PixelQuad at{{static_cast<float>(x), static_cast<float>(glyphTop - g.height)},
                         {static_cast<float>(g.width), 0.0f},
                         {0.0f, static_cast<float>(g.height)}};
            draw.list->AddQuad(at, paint, draw.clip);
        }
    };
    glm::vec4 colour = FinalColor(draw.alpha);
    if (outlineWidth > 0.0f) {
        glm::vec4 outline = outlineColor;
        // The outline takes on the text's alpha, so both fade together.
        outline.a *= colour.a;
        float d = outlineWidth * scale;
        // The outline is four copies of the text shifted along the diagonals, drawn first so that
        // the text itself covers their middle.
        for (glm::vec2 offset :
             {glm::vec2(d, d), glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)})
            drawAll(offset, outline);
    }
    drawAll(glm::vec2(0.0f), colour);
}

}  // namespace engine
