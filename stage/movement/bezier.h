#pragma once
// Quadratic Bezier arcs, sampled for flights.
#include <glm/vec3.hpp>
#include <vector>

class Bezier {
  public:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                    const glm::vec3& p2);
    // pointNum samples at t = 1/pointNum ... 1 (the start is not one; the last
    // is endPos). The control point lies far of the way from start to end in
    // x and z, at the given height. Empty for a pointNum of 0 or less.
    static std::vector<glm::vec3> GetPath(const glm::vec3& startPos, const glm::vec3& endPos,
                                          float height, float far, int pointNum);
};
