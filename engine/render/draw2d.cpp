#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <type_traits>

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

// A pixel format known when compiling, so the loops shift by constants: the
// render textures' and the usual window's.
template <uint8_t R, uint8_t G, uint8_t B, uint8_t A>
struct FixedFormat {
    static constexpr uint8_t r = R, g = G, b = B, a = A;
};
using RgbaFormat = FixedFormat<0, 8, 16, 24>;
using BgraFormat = FixedFormat<16, 8, 0, 24>;

// Runs draw with the surface's format as a constant where it is a common one.
template <class Draw>
void WithFormat(const PixelFormat& format, Draw draw) {
    if (format == PixelFormat{0, 8, 16, 24})
        draw(RgbaFormat{});
    else if (format == PixelFormat{16, 8, 0, 24})
        draw(BgraFormat{});
    else
        draw(format);
}

// Every byte of a pixel word times k / 255, two bytes per multiply; rounded
// when round is set, else truncated (so that two scaled words that share out
// 255 add up without a carry into the next byte).
inline uint32_t ScaleBytes(uint32_t w, uint32_t k, bool round) {
    uint32_t bias = round ? 0x00800080u : 0u;
    uint32_t rb = (w & 0x00FF00FFu) * k + bias;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((w >> 8) & 0x00FF00FFu) * k + bias;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// A pixel word of the render textures' order (R, G, B, A from the low byte)
// in the format f.
template <class F>
inline uint32_t FromRgba(uint32_t w, const F& f) {
    if constexpr (std::is_same_v<F, RgbaFormat>) {
        return w;
    } else if constexpr (std::is_same_v<F, BgraFormat>) {
        return (w & 0xFF00FF00u) | (w & 0xFFu) << 16 | (w >> 16 & 0xFFu);
    } else {
        return (w & 255) << f.r | (w >> 8 & 255) << f.g | (w >> 16 & 255) << f.b | (w >> 24) << f.a;
    }
}

// The word src (its alpha byte 255) over *dst by alpha a.
inline void BlendWord(uint32_t* dst, uint32_t src, uint32_t a) {
    *dst = ScaleBytes(src, a, true) + ScaleBytes(*dst, 255 - a, false);
}

// src over the pixel at *dst by the source's alpha.
template <class F>
inline void Blend(uint32_t* dst, const F& f, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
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

namespace {

template <class F>
void FillQuadIn(const PixelSurface& surface, const Clip& clipIn, const Quad& q, const Paint& paint,
                const F& f) {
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
    // The texels of the sprite's part of the texture, so none of its
    // neighbours bleed in at the edges.
    int texMinX = 0, texMaxX = 0, texMinY = 0, texMaxY = 0;
    if (texture) {
        texMinX = std::clamp(static_cast<int>(std::floor(paint.texels.x)), 0, texWidth - 1);
        texMaxX =
            std::clamp(static_cast<int>(std::ceil(paint.texels.xMax())) - 1, texMinX, texWidth - 1);
        texMinY = std::clamp(static_cast<int>(std::floor(paint.texels.y)), 0, texHeight - 1);
        texMaxY = std::clamp(static_cast<int>(std::ceil(paint.texels.yMax())) - 1, texMinY,
                             texHeight - 1);
    }
    bool plainTint = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    // A plain colour, whole and premultiplied by its alpha.
    uint32_t solidR = clampByte(tr), solidG = clampByte(tg), solidB = clampByte(tb);
    uint32_t solid = solidR << f.r | solidG << f.g | solidB << f.b | 255u << f.a;
    solidR = Mul255(solidR, ta), solidG = Mul255(solidG, ta), solidB = Mul255(solidB, ta);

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
            if (ta == 255) {
                std::fill(row + x0, row + x1, solid);
            } else {
                uint32_t scaled = ScaleBytes(solid, ta, true);
                for (int x = x0; x < x1; ++x) row[x] = scaled + ScaleBytes(row[x], 255 - ta, false);
            }
            continue;
        }
        glm::vec2 uv = local(x0 + 0.5f, cy);
        if (texels && whole) {
            // Texel coordinates in 16.16 fixed point, stepped along the row.
            float tx = paint.texels.x + std::clamp(uv.x, 0.0f, 1.0f) * paint.texels.width;
            float ty = paint.texels.y + std::clamp(uv.y, 0.0f, 1.0f) * paint.texels.height;
            auto fixed = [](float v) { return static_cast<int32_t>(v * 65536.0f); };
            int32_t fx = fixed(tx), fy = fixed(ty);
            int32_t dfx = fixed(du.x * paint.texels.width), dfy = fixed(du.y * paint.texels.height);
            const uint32_t* words = reinterpret_cast<const uint32_t*>(texels);
            auto index = [&](int32_t px, int32_t py) {
                int sx = std::clamp(px >> 16, texMinX, texMaxX);
                int sy = std::clamp(py >> 16, texMinY, texMaxY);
                return static_cast<std::size_t>(sy) * texWidth + sx;
            };
            if (plainTint) {
                for (int x = x0; x < x1; ++x, fx += dfx, fy += dfy) {
                    uint32_t w = words[index(fx, fy)];
                    uint32_t a = w >> 24;
                    if (a == 255)
                        row[x] = FromRgba(w, f);
                    else if (a)
                        BlendWord(row + x, FromRgba(w | 0xFF000000u, f), a);
                }
            } else {
                for (int x = x0; x < x1; ++x, fx += dfx, fy += dfy) {
                    glm::u8vec4 t = texels[index(fx, fy)];
                    Blend(row + x, f, clampByte(Mul255(t.r, tr)), clampByte(Mul255(t.g, tg)),
                          clampByte(Mul255(t.b, tb)), Mul255(t.a, ta));
                }
            }
            continue;
        }
        for (int x = x0; x < x1; ++x, uv += du) {
            float u = std::clamp(uv.x, 0.0f, 0.99999f), v = std::clamp(uv.y, 0.0f, 0.99999f);
            if (!Shown(paint, u, v)) continue;
            uint32_t r = tr, g = tg, b = tb, a = ta;
            if (texels) {
                int sx = std::clamp(static_cast<int>(paint.texels.x + u * paint.texels.width),
                                    texMinX, texMaxX);
                int sy = std::clamp(static_cast<int>(paint.texels.y + v * paint.texels.height),
                                    texMinY, texMaxY);
                glm::u8vec4 t = texels[static_cast<std::size_t>(sy) * texWidth + sx];
                r = Mul255(t.r, tr), g = Mul255(t.g, tg), b = Mul255(t.b, tb), a = Mul255(t.a, ta);
            }
            Blend(row + x, f, clampByte(r), clampByte(g), clampByte(b), a);
        }
    }
}

}  // namespace

void FillQuad(const PixelSurface& surface, const Clip& clip, const Quad& quad, const Paint& paint) {
    WithFormat(surface.format, [&](const auto& f) { FillQuadIn(surface, clip, quad, paint, f); });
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
        WithFormat(surface.format, [&](const auto& f) {
            for (int px = cx0; px < cx1; ++px)
                if (cover[px]) Blend(out + px, f, r, g, b, Mul255(cover[px], a));
        });
    }
}

}  // namespace engine::draw2d
