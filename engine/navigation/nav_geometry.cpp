#include "engine/navigation/nav_geometry.h"

namespace engine {

namespace {

// Adds the quad a, b, c, d (counter-clockwise seen from its outside) as two triangles.
void AddQuad(NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    int first = static_cast<int>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), {a, b, c, d});
    g.triangles.insert(g.triangles.end(),
                       {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

// Every quad is wound so that (b - a) x (c - a), the normal the build reads,
// points out of the shape: up for the ground and a box's top.
void NavGeometry::AddGround(const glm::vec3& c, float sizeX, float sizeZ) {
    float hx = sizeX / 2.0f, hz = sizeZ / 2.0f;
    AddQuad(*this, {c.x - hx, c.y, c.z - hz}, {c.x - hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z + hz},
            {c.x + hx, c.y, c.z - hz});
}

void NavGeometry::AddBox(const glm::vec3& c, const glm::vec3& size) {
    glm::vec3 lo = c - size / 2.0f, hi = c + size / 2.0f;
    // Top, then the four sides.
    AddQuad(*this, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
    AddQuad(*this, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
    AddQuad(*this, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
    AddQuad(*this, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z});
    AddQuad(*this, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
}

}  // namespace engine
