/*
 * Draws a scene as flat-coloured triangles into the camera's target texture on the CPU. Render
 * chains the steps: Clear resets the viewport, CollectScene turns renderers into world-space
 * triangles, and Draw projects, clips and fills them. Clear and Draw take their pixel limits from
 * the same ViewportPixels, so both touch the same pixels. They also share the depth buffer: Draw
 * keeps a pixel only when it is nearer than the stored depth, so depths left from an earlier
 * picture would hide new surfaces unless Clear ran first.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

glm::u8vec4 ToBytes(const glm::vec4& colour) {
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 128.0 and so 128, while 1.0
    // gives 255.5 and so 255. The clamp comes first to keep the result within a byte.
    glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

struct PixelBounds {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

PixelBounds ViewportPixels(const Camera& camera, const RenderTexture& target) {
    Rect r = camera.pixelRect();
    // The edges are rounded, not the width, so two viewports that share an edge meet without a gap
    // or an overlap.
    PixelBounds b{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                  static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(r.yMax()))};
    b.x0 = std::clamp(b.x0, 0, target.width());
    b.x1 = std::clamp(b.x1, 0, target.width());
    b.y0 = std::clamp(b.y0, 0, target.height());
    b.y1 = std::clamp(b.y1, 0, target.height());
    return b;
}

// Keeps the part of a clip-space polygon in front of the near plane (z >= -w).
std::vector<glm::vec4> ClipNear(const std::vector<glm::vec4>& polygon) {
    std::vector<glm::vec4> out;
    // Walks the edges p to q, the last one wrapping to the first point. A triangle comes out empty
    // or with three or four points.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec4& p = polygon[i];
        const glm::vec4& q = polygon[(i + 1) % polygon.size()];
        float dp = p.z + p.w, dq = q.z + q.w;
        if (dp >= 0.0f) out.push_back(p);
        // The edge crosses the plane where z + w is 0. With dp = 1 and dq = -3 the cut lies 1 / 4
        // of the way to q. The signs differ here, so the divisor is never zero.
        if ((dp >= 0.0f) != (dq >= 0.0f)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    return out;
}

// Twice the signed area of a, b, p: positive when p lies left of the way from a to b. For (0,0),
// (4,0), (0,3) it is 12.
float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Stepping the weights along a row rounds; a pixel centre on an edge shared
// by two triangles must still fall in one of them.
constexpr float kEdgeSlack = 1e-5f;

// a, b, c: pixel x, y and depth 0 (near) to 1 (far). The edge functions and
// the depth are planes over the picture, so each steps by a constant along a row.
void FillTriangle(RenderTexture& target, const PixelBounds& bounds, const glm::vec3& a,
                  const glm::vec3& b, const glm::vec3& c, uint32_t pixel) {
    // The sign tells the winding. Dividing by it later makes the weights positive inside for
    // either winding, which is why both faces get drawn.
    float area = Edge(a, b, c);
    if (area == 0.0f) return;
    int x0 = std::max(bounds.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(bounds.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(bounds.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(bounds.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 >= x1 || y0 >= y1) return;
    float inverseArea = 1.0f / area;
    // Weight of a vertex at pixel centre p: Edge(opposite edge, p) / area.
    auto plane = [&](const glm::vec2& from, const glm::vec2& to) {
        // Samples are taken at pixel centres, hence the half.
        glm::vec2 start(x0 + 0.5f, y0 + 0.5f);
        return glm::vec3(Edge(from, to, start) * inverseArea, -(to.y - from.y) * inverseArea,
                         (to.x - from.x) * inverseArea);  // value at start, per x, per y
    };
    glm::vec3 pa = plane(b, c), pb = plane(c, a), pc = plane(a, b);
    // Depth after the divide by w is linear across the picture, so blending the three weight
    // planes gives its exact plane.
    glm::vec3 depthPlane = pa * a.z + pb * b.z + pc * c.z;
    const PixelSurface& surface = target.surface();
    for (int y = y0; y < y1; ++y) {
        int row = y - y0;
        // Each row starts afresh from the planes, so rounding from the steps along x does not
        // build up from row to row.
        float wa = pa.x + pa.z * row, wb = pb.x + pb.z * row, wc = pc.x + pc.z * row;
        float depth = depthPlane.x + depthPlane.z * row;
        uint32_t* colours = surface.Row(y);
        float* depths = target.DepthRow(y);
        for (int x = x0; x < x1; ++x) {
            // The strict depth test lets the first triangle drawn win a tie. The range test on
            // depth cuts at the far plane, pixel by pixel.
            if (wa >= -kEdgeSlack && wb >= -kEdgeSlack && wc >= -kEdgeSlack && depth >= 0.0f &&
                depth <= 1.0f && depth < depths[x]) {
                depths[x] = depth;
                colours[x] = pixel;
            }
            // The steps are taken for rejected pixels too, or the weights would fall behind x.
            wa += pa.y, wb += pb.y, wc += pc.y, depth += depthPlane.y;
        }
    }
}

}  // namespace

void Rasterizer::Clear(const Camera& camera) {
    if (!camera.targetTexture || camera.clearFlags == CameraClearFlags::Nothing) return;
    RenderTexture& target = *camera.targetTexture;
    bool clearColour = camera.clearFlags != CameraClearFlags::Depth;
    glm::u8vec4 background = ToBytes(camera.backgroundColor);
    uint32_t pixel = target.surface().format.Pack(background);
    PixelBounds b = ViewportPixels(camera, target);
    for (int y = b.y0; y < b.y1; ++y) {
        if (clearColour)
            std::fill(target.surface().Row(y) + b.x0, target.surface().Row(y) + b.x1, pixel);
        std::fill(target.DepthRow(y) + b.x0, target.DepthRow(y) + b.x1, 1.0f);
    }
}

void Rasterizer::Draw(const Camera& camera, const std::vector<RasterTriangle>& triangles) {
    if (!camera.targetTexture) return;
    RenderTexture& target = *camera.targetTexture;
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Rect pixels = camera.pixelRect();
    PixelBounds bounds = ViewportPixels(camera, target);
    auto toPixels = [&](const glm::vec4& clip) {
        // ClipNear must have run before this divide, since points behind the camera would be
        // mirrored by a negative w.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return glm::vec3(pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.width,
                         pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.height, (ndc.z + 1.0f) * 0.5f);
    };
    for (const RasterTriangle& t : triangles) {
        std::vector<glm::vec4> polygon =
            ClipNear({viewProjection * glm::vec4(t.a, 1.0f), viewProjection * glm::vec4(t.b, 1.0f),
                      viewProjection * glm::vec4(t.c, 1.0f)});
        if (polygon.size() < 3) continue;
        uint32_t pixel = target.surface().format.Pack(ToBytes(t.colour));
        glm::vec3 first = toPixels(polygon[0]);
        // Fans the convex polygon out from its first point: four points give triangles 0, 1, 2 and
        // 0, 2, 3.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
            FillTriangle(target, bounds, first, toPixels(polygon[i]), toPixels(polygon[i + 1]),
                         pixel);
    }
}

void Rasterizer::Render(const Camera& camera) {
    Clear(camera);
    Draw(camera, CollectScene(camera));
}

namespace {

// The faces of a shape as triangles in the object's space.
void AddShape(const Renderer& r, const glm::mat4& toWorld, std::vector<RasterTriangle>& out) {
    // Corners are given as -1 to 1 on each axis, so they scale by half the size.
    glm::vec3 h = r.size * 0.5f;
    glm::vec4 colour = r.displayColor();
    auto corner = [&](float x, float y, float z) {
        return glm::vec3(toWorld * glm::vec4(r.center + h * glm::vec3(x, y, z), 1.0f));
    };
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        out.push_back({a, b, c, colour});
        out.push_back({a, c, d, colour});
    };
    // Plane ignores the size along y and Quad the size along z; a shape without a case adds
    // nothing.
    switch (r.shape) {
        case PrimitiveShape::Plane:
            quad(corner(-1, 0, -1), corner(1, 0, -1), corner(1, 0, 1), corner(-1, 0, 1));
            break;
        case PrimitiveShape::Quad:
            quad(corner(-1, -1, 0), corner(1, -1, 0), corner(1, 1, 0), corner(-1, 1, 0));
            break;
        case PrimitiveShape::Box:
            for (int axis = 0; axis < 3; ++axis) {
                for (float side : {-1.0f, 1.0f}) {
                    // The four corners of the face across this axis.
                    glm::vec3 p[4];
                    const float u[4] = {-1, 1, 1, -1}, v[4] = {-1, -1, 1, 1};
                    for (int i = 0; i < 4; ++i) {
                        glm::vec3 k;
                        k[axis] = side;
                        // The other two axes follow in cyclic order: for axis 1, u goes to z and v
                        // to x. Both sides wind alike, which Draw accepts as it fills either
                        // winding.
                        k[(axis + 1) % 3] = u[i];
                        k[(axis + 2) % 3] = v[i];
                        p[i] = corner(k.x, k.y, k.z);
                    }
                    quad(p[0], p[1], p[2], p[3]);
                }
            }
            break;
    }
}

}  // namespace

std::vector<RasterTriangle> Rasterizer::CollectScene(const Camera& camera) {
    std::vector<RasterTriangle> triangles;
    for (Renderer* renderer : GameObject::FindObjectsOfType<Renderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        // The mask holds one bit per layer: layer 3 is tested with 8.
        if (!(camera.cullingMask & (1 << renderer->gameObject()->layer))) continue;
        AddShape(*renderer, renderer->transform().localToWorldMatrix(), triangles);
    }
    return triangles;
}

}  // namespace engine
