/*
 * Computes points on a quadratic curve and samples a whole arc at even steps of t.
 */
#include "stage/movement/bezier.h"

glm::vec3 Bezier::GetBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                 const glm::vec3& p2) {
    float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

std::vector<glm::vec3> Bezier::GetPath(const glm::vec3& startPos, const glm::vec3& endPos,
                                       float height, float far, int pointNum) {
    std::vector<glm::vec3> samples;
    if (pointNum <= 0) return samples;
    // With far 0.3 and x from 0 to 10, the control sits at x = 3. Its y becomes height itself, an
    // absolute level that an arc between lower ends does not reach.
    glm::vec3 control = startPos + far * (endPos - startPos);
    control.y = height;
    samples.reserve(pointNum);
    for (int i = 1; i <= pointNum; ++i)
        samples.push_back(
            GetBezierPoint(static_cast<float>(i) / pointNum, startPos, control, endPos));
    samples.back() = endPos;  // exactly, whatever the rounding
    return samples;
}
