#pragma once
// Rays and infinite planes: what camera rays through screen points are cast
// as, and what the ground plane of the stage is met with.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin),
          direction(glm::dot(direction, direction) > 0.0f ? glm::normalize(direction)
                                                          : glm::vec3(0.0f)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The points p with dot(normal, p) + distance == 0.
struct Plane {
    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }

    // The distance along the ray to the plane when the ray meets it in
    // front of its origin; nothing when it runs parallel or away from it.
    std::optional<float> Raycast(const Ray& ray) const {
        float along = glm::dot(normal, ray.direction);
        if (along == 0.0f) return std::nullopt;
        float enter = -GetDistanceToPoint(ray.origin) / along;
        if (enter < 0.0f) return std::nullopt;
        return enter;
    }

    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace engine
