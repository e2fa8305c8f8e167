/*
 * Stores a box as centre and full size and derives its corners on demand. Containment and overlap
 * tests compare those corners, so they need a size without negative components. Transformed builds
 * a new axis-aligned box, which may be larger than the rotated original.
 */
#pragma once
// An axis-aligned box, as renderers and colliders report their extent.
#include <glm/glm.hpp>
#include <limits>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, hi - lo};
    }
    // Points on the faces count as inside; likewise, boxes that just touch intersect.
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(min(), o.max())) &&
               glm::all(glm::lessThanEqual(o.min(), max()));
    }
    // The box around this one after a transformation (all eight corners).
    Bounds Transformed(const glm::mat4& m) const {
        // Starts inverted, so the first corner replaces both limits.
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner =
                center + extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return FromMinMax(lo, hi);
    }
};

}  // namespace engine
