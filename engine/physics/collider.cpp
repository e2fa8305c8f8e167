/*
 * Computes world boxes for the shapes: box and capsule transform a local box by the object's
 * matrix, while the sphere scales its radius.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds BoxCollider::bounds() const {
    return Bounds{center, size}.Transformed(transform().localToWorldMatrix());
}

Bounds SphereCollider::bounds() const {
    glm::vec3 scale = glm::abs(transform().lossyScale());
    // Radius 0.5 at scale (1, -3, 2) gives r = 1.5, a box 3 wide.
    float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return {transform().TransformPoint(center), glm::vec3(2.0f * r)};
}

Bounds CapsuleCollider::bounds() const {
    glm::vec3 size(2.0f * radius);
    // Radius 0.5, height 2 and direction 1 give (1, 2, 1); a height of 0.4 would count as 1.
    size[std::clamp(direction, 0, 2)] = std::max(height, 2.0f * radius);
    return Bounds{center, size}.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
