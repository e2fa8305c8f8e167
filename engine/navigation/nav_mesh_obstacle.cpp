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
    out.radius = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    out.height = height * std::abs(scale.y);
    out.size = size * glm::abs(scale);
    out.yaw = t.eulerAngles().y;
    return out;
}

void NavMeshObstacle::OnEnable() {
    stamp_ = transform().changeStamp();
    carved_ = WorldShape();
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
    carved_ = WorldShape();
    World().MoveObstacle(handle_, carved_);
}

void NavMeshObstacle::LateUpdate() {
    std::uint64_t stamp = transform().changeStamp();
    if (stamp == stamp_) return;  // not moved since it was last looked at
    stamp_ = stamp;
    NavObstacleShape now = WorldShape();
    float turned = std::abs(std::remainder(now.yaw - carved_.yaw, 360.0f));
    bool moved = glm::distance(now.center, carved_.center) > kMoveThreshold ||
                 (shape == NavObstacleShape::Kind::Box && turned > kMoveThreshold) ||
                 std::abs(now.radius - carved_.radius) > kMoveThreshold ||
                 glm::distance(now.size, carved_.size) > kMoveThreshold;
    if (moved) Refresh();
}

}  // namespace engine
