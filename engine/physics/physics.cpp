/*
 * Casts a world-space ray against the scene's colliders. RaycastAll filters the colliders by
 * active state and layer, hands each to Meet, and sorts the resulting contacts by distance;
 * Raycast keeps the first of them. Meet chooses by collider type: boxes and flat meshes are met in
 * object space through InObjectSpace, while spheres and capsules are placed in world space and met
 * there. The shape routines count on Ray's unit-length direction, which makes the ray parameter a
 * distance, and return nothing for a miss.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/transform.h"

namespace engine {

// Ignores size.y, so the box is flat in object space; a tilted object still gets world bounds with
// height, because the corners are transformed.
Bounds MeshCollider::bounds() const {
    return Bounds{center, glm::vec3(size.x, 0.0f, size.z)}.Transformed(
        transform().localToWorldMatrix());
}

namespace {

// Where a ray first meets a solid: the distance along it and the outward normal.
struct Contact {
    float distance;
    glm::vec3 normal;
};

// Clips the ray against the three pairs of faces: enter is the latest entry, exit the earliest
// exit. From (0, 0, -5) along +Z, a box from -1 to 1 gives t0 = 4 and t1 = 6, so the contact is at
// 4 with normal (0, 0, -1).
std::optional<Contact> Box(const Ray& ray, const glm::vec3& min, const glm::vec3& max) {
    float enter = -INFINITY, exit = INFINITY;
    glm::vec3 normal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to these faces never crosses them, and dividing by d would give
        // infinities or NaN. It misses if it lies outside them; otherwise this axis sets no limit.
        if (d == 0.0f) {
            if (o < min[axis] || o > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - o) / d, t1 = (max[axis] - o) / d;
        float side = -1.0f;  // the face the ray enters through
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            normal = glm::vec3(0.0f);
            normal[axis] = side;
        }
        exit = std::min(exit, t1);
        // The ray leaves one pair of faces before it has entered another, so it passes beside the
        // box.
        if (enter > exit) return std::nullopt;
    }
    if (enter < 0.0f) return std::nullopt;  // behind, or starting inside
    return Contact{enter, normal};
}

// Solves t² + 2bt + c = 0, which holds only for a unit direction. Head-on from 5 away with radius
// 1: b = -5, c = 24, discriminant 1, so t = 4.
std::optional<Contact> Sphere(const Ray& ray, const glm::vec3& centre, float radius) {
    glm::vec3 m = ray.origin - centre;
    float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return std::nullopt;  // starts inside
    float b = glm::dot(m, ray.direction);
    float discriminant = b * b - c;
    // The origin is outside here, so a positive b means the ray points away from the centre and
    // both roots lie behind it.
    if (b > 0.0f || discriminant < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(discriminant);
    glm::vec3 point = ray.GetPoint(t);
    return Contact{t, glm::normalize(point - centre)};
}

std::optional<Contact> Capsule(const Ray& ray, const glm::vec3& a, const glm::vec3& b,
                               float radius) {
    glm::vec3 axis = b - a;
    float length2 = glm::dot(axis, axis);
    // With both ends in one place there is no axis to divide by or normalise; the shape is a
    // sphere.
    if (length2 == 0.0f) return Sphere(ray, a, radius);
    // Starting inside: the origin is within radius of the segment.
    float along = std::clamp(glm::dot(ray.origin - a, axis) / length2, 0.0f, 1.0f);
    glm::vec3 nearest = a + axis * along;
    if (glm::dot(ray.origin - nearest, ray.origin - nearest) <= radius * radius)
        return std::nullopt;

    std::optional<Contact> best;
    auto take = [&](std::optional<Contact> c) {
        if (c && (!best || c->distance < best->distance)) best = c;
    };
    // The side: an infinite cylinder, kept between the two end caps.
    glm::vec3 n = axis / std::sqrt(length2);
    glm::vec3 m = ray.origin - a;
    glm::vec3 d = ray.direction - n * glm::dot(ray.direction, n);
    glm::vec3 w = m - n * glm::dot(m, n);
    // d and w are the parts of the direction and offset perpendicular to the axis. d is usually
    // shorter than 1, so the quadratic keeps its leading factor qa, unlike the one in Sphere.
    float qa = glm::dot(d, d), qb = glm::dot(w, d), qc = glm::dot(w, w) - radius * radius;
    // qa is zero when the ray runs along the axis; then just the end spheres can be met.
    if (qa > 0.0f) {
        float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            float t = (-qb - std::sqrt(discriminant)) / qa;
            glm::vec3 point = ray.GetPoint(t);
            float s = glm::dot(point - a, n);
            // s is the hit's position along the axis from a. Beyond either end the cylinder is not
            // part of the capsule, and the spheres below decide.
            if (t >= 0.0f && s >= 0.0f && s * s <= length2) {
                glm::vec3 onAxis = a + n * s;
                take(Contact{t, glm::normalize(point - onAxis)});
            }
        }
    }
    // Whole spheres are tested, though part of each lies within the cylinder; such inner contacts
    // lose to the nearer side hit in take.
    take(Sphere(ray, a, radius));
    take(Sphere(ray, b, radius));
    return best;
}

// The object's space: box and plane sizes scale with the object, and so may skew.
std::optional<Contact> InObjectSpace(const Ray& worldRay, const Transform& t,
                                     std::optional<Contact> (*meet)(const Ray&, const void*),
                                     const void* shape) {
    glm::mat4 toLocal = t.worldToLocalMatrix();
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(worldRay.origin, 1.0f));
    glm::vec3 direction = glm::mat3(toLocal) * worldRay.direction;
    if (glm::dot(direction, direction) == 0.0f) return std::nullopt;
    std::optional<Contact> local = meet(Ray(origin, direction), shape);
    if (!local) return std::nullopt;
    // Ray normalises the direction, so local->distance is in object units and must go through a
    // point to become a world distance. With a uniform scale of 2, a local distance of 4 becomes
    // 8.
    Ray localRay(origin, direction);
    glm::mat4 toWorld = t.localToWorldMatrix();
    glm::vec3 point = glm::vec3(toWorld * glm::vec4(localRay.GetPoint(local->distance), 1.0f));
    // Normals transform by the inverse transpose of the object's matrix, which keeps them
    // perpendicular to the surface under uneven scale.
    glm::vec3 normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * local->normal);
    return Contact{glm::distance(worldRay.origin, point), normal};
}

std::optional<Contact> MeetBox(const Ray& ray, const void* shape) {
    auto* box = static_cast<const BoxCollider*>(shape);
    // A negative size would swap min and max, which Box needs in order.
    glm::vec3 half = glm::abs(box->size) * 0.5f;
    return Box(ray, box->center - half, box->center + half);
}

// Meets the plane y = center.y, then checks the rectangle's half sizes. A ray running within the
// plane counts as a miss, and the normal faces the side the ray comes from.
std::optional<Contact> MeetMesh(const Ray& ray, const void* shape) {
    auto* mesh = static_cast<const MeshCollider*>(shape);
    if (ray.direction.y == 0.0f) return std::nullopt;
    float t = (mesh->center.y - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    glm::vec3 p = ray.GetPoint(t) - mesh->center;
    if (std::abs(p.x) > std::abs(mesh->size.x) * 0.5f ||
        std::abs(p.z) > std::abs(mesh->size.z) * 0.5f)
        return std::nullopt;
    return Contact{t, glm::vec3(0.0f, ray.direction.y < 0.0f ? 1.0f : -1.0f, 0.0f)};
}

float MaxScale(const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    return std::max({s.x, s.y, s.z});
}

// Each meet function casts its void pointer back without a check, so it must be paired with the
// collider type just tested. A collider of another type is never hit.
std::optional<Contact> Meet(const Ray& ray, const Collider& collider) {
    const Transform& t = collider.transform();
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return InObjectSpace(ray, t, MeetBox, box);
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return InObjectSpace(ray, t, MeetMesh, mesh);
    // Round shapes stay round: the largest scale sets the radius.
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return Sphere(ray, t.TransformPoint(sphere->center),
                      std::abs(sphere->radius) * MaxScale(t.lossyScale()));
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = std::clamp(capsule->direction, 0, 2);
        glm::vec3 scale = glm::abs(t.lossyScale());
        // The two axes across the capsule set its radius; the larger scale wins.
        float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float radius = std::abs(capsule->radius) * radiusScale;
        // The height includes both caps, so half runs from the centre to a cap's centre: height 2
        // and radius 0.5 at scale 1 give 0.5. A height too short for its caps gives 0, and Capsule
        // then treats it as a sphere.
        float half = std::max(capsule->height * scale[axis] * 0.5f - radius, 0.0f);
        glm::vec3 centre = t.TransformPoint(capsule->center);
        glm::vec3 localAxis(0.0f);
        localAxis[axis] = 1.0f;
        glm::vec3 along = glm::normalize(t.rotation() * localAxis);
        return Capsule(ray, centre - along * half, centre + along * half, radius);
    }
    return std::nullopt;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (glm::dot(ray.direction, ray.direction) == 0.0f) return hits;
    for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        GameObject* object = collider->gameObject();
        // Layer n is bit n of the mask; the default mask has bit 2 clear, so objects on layer 2
        // are skipped.
        if (!(layerMask & (1 << object->layer))) continue;
        std::optional<Contact> contact = Meet(ray, *collider);
        if (!contact || contact->distance > maxDistance) continue;
        hits.push_back({ray.GetPoint(contact->distance), contact->normal, contact->distance,
                        collider, &object->transform()});
    }
    // Stable, so hits at equal distance keep the order in which the colliders were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

// Gathers and sorts all hits before taking the first, so it costs as much as RaycastAll.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace engine
