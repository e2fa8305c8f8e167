/*
 * Turns the object's transform and the template's shape into an obstacle in world space and tells
 * the navigation world when that shape changes. LateUpdate looks at the transform's change stamp
 * first, so an object that stays put costs one comparison. carved_ is the shape last handed to the
 * world and seen_ the one last looked at; the gap between them is what CarveIfMoved judges.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
NavWorld& World() { return Engine::Current().navigation(); }
}  // namespace

NavObstacleShape NavMeshObstacle::WorldShape() const {
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    NavObstacleShape out;
    out.kind = shape;
    out.center = t.TransformPoint(center);
    // A cylinder has one radius, so the larger horizontal scale wins: radius 0.5 under scale (2,
    // 1, 3) becomes 1.5. Absolute values keep a mirrored object from getting a negative size.
    out.radius = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    out.height = height * std::abs(scale.y);
    out.size = size * glm::abs(scale);
    out.yaw = t.eulerAngles().y;
    return out;
}

bool NavMeshObstacle::Differs(const NavObstacleShape& a, const NavObstacleShape& b,
                              float tolerance) const {
    // The remainder takes the short way round, so a turn from 359 to 1 degrees counts as 2.
    float turned = std::abs(std::remainder(b.yaw - a.yaw, 360.0f));
    return glm::distance(b.center, a.center) > tolerance ||
           (shape == NavObstacleShape::Kind::Box && turned > tolerance) ||
           std::abs(b.radius - a.radius) > tolerance || glm::distance(b.size, a.size) > tolerance;
}

void NavMeshObstacle::OnEnable() {
    stamp_ = transform().changeStamp();
    carved_ = seen_ = WorldShape();
    waiting_ = false;
    handle_ = World().AddObstacle(carved_, carving_);
}

void NavMeshObstacle::OnDisable() {
    World().RemoveObstacle(handle_);
    handle_ = NavHandle{};
}

void NavMeshObstacle::SetCarving(bool carving) {
    carving_ = carving;
    World().SetObstacleCarving(handle_, carving);
}

void NavMeshObstacle::Refresh() {
    if (!NavHandle(handle_)) return;
    stamp_ = transform().changeStamp();
    carved_ = seen_ = WorldShape();
    waiting_ = false;
    World().MoveObstacle(handle_, carved_);
}

void NavMeshObstacle::CarveIfMoved(const NavObstacleShape& now) {
    waiting_ = false;
    // Measured against the carved shape, not the last one seen, so small shifts add up: three of
    // 0.02 make 0.06 and pass the threshold.
    if (!Differs(carved_, now, kMoveThreshold)) return;
    carved_ = now;
    World().MoveObstacle(handle_, carved_);
}

void NavMeshObstacle::LateUpdate() {
    const Time& time = Engine::Current().time();
    std::uint64_t stamp = transform().changeStamp();
    if (stamp != stamp_) {
        stamp_ = stamp;
        NavObstacleShape now = WorldShape();
        if (Differs(seen_, now, 0.0f)) {
            // A change in frame 10 and another in 11 is motion under way and waits; one in frame
            // 13 after that follows a still frame and is carved at once.
            const bool wasStill = changedFrame_ != time.frameCount - 1;
            seen_ = now;
            changedFrame_ = time.frameCount;
            changedAt_ = time.unscaledTime;
            if (wasStill) {
                CarveIfMoved(now);
            } else {
                waiting_ = true;
            }
            return;
        }
    }
    if (waiting_ && time.unscaledTime - changedAt_ >= kStillTime) CarveIfMoved(seen_);
}

}  // namespace engine
