#pragma once
// The result of a path query: its status and the corners of the straightened
// path, from the start to the end. One object is meant to be reused: a query
// writes into its corner list without allocating once the list has grown.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class NavPathStatus {
    Complete,  // reaches the end point
    Partial,   // ends at the reachable point nearest the end point
    Invalid,   // no path: a point off the mesh, or no mesh
};

struct NavPath {
    NavPath() { corners.reserve(kMaxCorners); }

    static constexpr int kMaxCorners = 64;

    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    void Clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
    // Summed straight distances between consecutive corners.
    float Length() const;
};

}  // namespace engine
