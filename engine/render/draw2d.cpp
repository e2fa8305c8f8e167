#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

#include "engine/files/resources.h"

namespace engine::draw2d {

Clip Clip::Intersect(const Clip& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// src over the pixel at *dst by the source's alpha.
inline void Blend(uint32_t* dst, const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b,
                  uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        *dst = r << f.r | g << f.g | b << f.b | 255u << f.a;
        return;
    }
    uint32_t d = *dst, keep = 255 - a;
    uint32_t dr = d >> f.r & 255, dg = d >> f.g & 255, db = d >> f.b & 255, da = d >> f.a & 255;
    *dst = (Mul255(r, a) + Mul255(dr, keep)) << f.r | (Mul255(g, a) + Mul255(dg, keep)) << f.g |
           (Mul255(b, a) + Mul255(db, keep)) << f.b | (a + Mul255(da, keep)) << f.a;
}

// The range of x (pixel centres x + 0.5) where start + step * (x + 0.5) lies
// in [0, 1); narrows [lo, hi).
void Narrow(float start, float step, float& lo, float& hi) {
    if (step == 0.0f) {
        if (start < 0.0f || start >= 1.0f) hi = lo;
        return;
    }
    float a = (0.0f - start) / step - 0.5f, b = (1.0f - start) / step - 0.5f;
    if (step < 0.0f) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// Whether local (u, v) lies in the shown part of a filled shape.
bool Shown(const Paint& p, float u, float v) {
    switch (p.fill) {
        case FillMethod::Whole:
            return true;
        case FillMethod::Horizontal:
            return p.fillOrigin == FillOrigin::Right ? u >= 1.0f - p.fillAmount : u < p.fillAmount;
        case FillMethod::Vertical:
            return p.fillOrigin == FillOrigin::Top ? v >= 1.0f - p.fillAmount : v < p.fillAmount;
        case FillMethod::Radial360: {
            // Angle of the point from the centre, counter-clockwise from the origin edge.
            static constexpr float kStart[] = {-0.5f, 0.0f, 0.5f, 1.0f};  // in turns of pi
            float angle = std::atan2(v - 0.5f, u - 0.5f) / std::numbers::pi_v<float> -
                          kStart[static_cast<int>(p.fillOrigin)];
            if (p.fillClockwise) angle = -angle;
            angle = angle - 2.0f * std::floor(angle / 2.0f);  // 0 .. 2
            return angle < p.fillAmount * 2.0f;
        }
    }
    return true;
}

}  // namespace

void FillQuad(const PixelSurface& surface, const Clip& clipIn, const Quad& q, const Paint& paint) {
    Clip clip = clipIn.Intersect(Clip::Of(surface));
    float det = q.right.x * q.up.y - q.right.y * q.up.x;
    if (clip.empty() || det == 0.0f || paint.colour.a <= 0.0f) return;
    if (paint.fill != FillMethod::Whole && paint.fillAmount <= 0.0f) return;
    // (u, v) of a pixel point p: the inverse of [right up] applied to p - origin.
    glm::vec2 du(q.up.y / det, -q.right.y / det);  // u per x, v per x
    glm::vec2 dv(-q.up.x / det, q.right.x / det);  // u per y, v per y
    auto local = [&](float x, float y) {
        float px = x - q.origin.x, py = y - q.origin.y;
        return glm::vec2(du.x * px + dv.x * py, du.y * px + dv.y * py);
    };
    glm::vec2 corners[4] = {q.origin, q.origin + q.right, q.origin + q.up,
                            q.origin + q.right + q.up};
    float minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));

    const PixelFormat& f = surface.format;
    glm::vec4 tint = glm::clamp(paint.colour, 0.0f, 1.0f);
    float bright = std::max(paint.brightness, 0.0f);
    // Tint as 0..255 multipliers; brightness may push red, green and blue past 255.
    uint32_t tr = static_cast<uint32_t>(tint.r * bright * 255.0f + 0.5f);
    uint32_t tg = static_cast<uint32_t>(tint.g * bright * 255.0f + 0.5f);
    uint32_t tb = static_cast<uint32_t>(tint.b * bright * 255.0f + 0.5f);
    uint32_t ta = static_cast<uint32_t>(tint.a * 255.0f + 0.5f);
    const Texture2D* texture = paint.texture;
    const glm::u8vec4* texels = texture ? texture->pixels().data() : nullptr;
    int texWidth = texture ? texture->width() : 0, texHeight = texture ? texture->height() : 0;
    bool whole = paint.fill == FillMethod::Whole;
    auto clampByte = [](uint32_t v) { return v > 255 ? 255u : v; };

    for (int y = y0; y < y1; ++y) {
        float cy = y + 0.5f;
        glm::vec2 start = local(0.0f, cy);  // (u, v) at x = 0 (not a pixel centre)
        float lo = static_cast<float>(clip.x0), hi = static_cast<float>(clip.x1);
        Narrow(start.x, du.x, lo, hi);
        Narrow(start.y, du.y, lo, hi);
        int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::ceil(hi));
        x0 = std::max(x0, clip.x0), x1 = std::min(x1, clip.x1);
        if (x0 >= x1) continue;
        uint32_t* row = surface.Row(y);
        if (!texels && whole) {
            uint32_t r = clampByte(tr), g = clampByte(tg), b = clampByte(tb);
            if (ta == 255) {
                std::fill(row + x0, row + x1, r << f.r | g << f.g | b << f.b | 255u << f.a);
            } else {
                for (int x = x0; x < x1; ++x) Blend(row + x, f, r, g, b, ta);
            }
            continue;
        }
        glm::vec2 uv = local(x0 + 0.5f, cy);
        for (int x = x0; x < x1; ++x, uv += du) {
            float u = std::clamp(uv.x, 0.0f, 0.99999f), v = std::clamp(uv.y, 0.0f, 0.99999f);
            if (!whole && !Shown(paint, u, v)) continue;
            uint32_t r = tr, g = tg, b = tb, a = ta;
            if (texels) {
                int sx = std::clamp(static_cast<int>(paint.texels.x + u * paint.texels.width), 0,
                                    texWidth - 1);
                int sy = std::clamp(static_cast<int>(paint.texels.y + v * paint.texels.height), 0,
                                    texHeight - 1);
                glm::u8vec4 t = texels[static_cast<std::size_t>(sy) * texWidth + sx];
                r = Mul255(t.r, tr), g = Mul255(t.g, tg), b = Mul255(t.b, tb), a = Mul255(t.a, ta);
            }
            Blend(row + x, f, clampByte(r), clampByte(g), clampByte(b), a);
        }
    }
}

void DrawCoverage(const PixelSurface& surface, const Clip& clipIn, int x, int y, int width,
                  int height, const uint8_t* coverage, glm::vec4 colour) {
    Clip clip = clipIn.Intersect(Clip::Of(surface));
    glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    uint32_t r = static_cast<uint32_t>(c.r), g = static_cast<uint32_t>(c.g),
             b = static_cast<uint32_t>(c.b), a = static_cast<uint32_t>(c.a);
    int cx0 = std::max(x, clip.x0), cx1 = std::min(x + width, clip.x1);
    for (int row = 0; row < height; ++row) {
        int py = y + height - 1 - row;
        if (py < clip.y0 || py >= clip.y1 || cx0 >= cx1) continue;
        uint32_t* out = surface.Row(py);
        const uint8_t* cover = coverage + static_cast<std::size_t>(row) * width - x;
        for (int px = cx0; px < cx1; ++px)
            if (cover[px]) Blend(out + px, surface.format, r, g, b, Mul255(cover[px], a));
    }
}

}  // namespace engine::draw2d
