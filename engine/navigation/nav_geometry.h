#pragma once
// The walkable geometry a navigation mesh is built from: triangles in world
// space, y up. Anything may be added; slopes steeper than the build's limit
// and spans without head room are left out by the build itself.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each, counter-clockwise seen from above

    // A level rectangle of sizeX by sizeZ centred on center.
    void AddGround(const glm::vec3& center, float sizeX, float sizeZ);
    // A solid box (its top is walkable, its sides block).
    void AddBox(const glm::vec3& center, const glm::vec3& size);
    bool empty() const { return triangles.empty(); }

    bool operator==(const NavGeometry&) const = default;
};

}  // namespace engine
