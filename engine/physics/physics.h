#pragma once
// Ray casts against the colliders of active objects.
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/ray.h"

namespace engine {

class Transform;

// The collider of a ground mesh: a flat rectangle size.x by size.z in the
// object's XZ plane around center, met from either side.
class MeshCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{10.0f, 0.0f, 10.0f};
    Bounds bounds() const override;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The hit collider and its object's transform; valid during the current call.
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};

class Physics {
  public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance on the layers of layerMask, against the
    // enabled colliders of active objects (triggers included). A ray that
    // starts inside a solid collider does not hit it.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY_DISTANCE,
                                             int layerMask = DEFAULT_RAYCAST_LAYERS);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY_DISTANCE,
                                              int layerMask = DEFAULT_RAYCAST_LAYERS);
};

}  // namespace engine
