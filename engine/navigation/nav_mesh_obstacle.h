#pragma once
// A component that makes its object an obstacle of the engine's navigation
// mesh while it is enabled: a carving obstacle cuts its shape out of the mesh
// and follows its object once it has moved, turned or grown past a small
// threshold.
//
// Carving rebuilds the mesh tiles under the obstacle, far too much work for
// every frame of a turn or a scale under way. So a change that follows a still
// frame is carved at once (the object was put somewhere), but while the shape
// keeps changing frame after frame the obstacle waits until it has stood still
// for kStillTime and then carves where it stands.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"

namespace engine {

class NavMeshObstacle : public Component {
  public:
    static constexpr float kMoveThreshold = 0.05f;  // units, or degrees of turn
    static constexpr double kStillTime = 0.5;       // seconds of real time

    // Set on the template: the shape in the object's own space.
    NavObstacleShape::Kind shape = NavObstacleShape::Kind::Cylinder;
    glm::vec3 center{0.0f};  // a cylinder's base centre, a box's centre
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 size{1.0f};

    bool carving() const { return carving_; }
    void SetCarving(bool carving);
    // Carves now where the object stands (it would once the object is still).
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    NavObstacleShape WorldShape() const;
    // Whether b differs from a by more than tolerance in what the mesh sees.
    bool Differs(const NavObstacleShape& a, const NavObstacleShape& b, float tolerance) const;
    void CarveIfMoved(const NavObstacleShape& now);

    bool carving_ = true;
    HeldNavHandle handle_;
    NavObstacleShape carved_;
    NavObstacleShape seen_;    // the shape when last looked at
    std::uint64_t stamp_ = 0;  // the transform's change stamp when last looked at
    long changedFrame_ = -2;   // the frame and time the shape last changed
    double changedAt_ = 0.0;
    bool waiting_ = false;  // for the shape to stand still before it is carved
};

}  // namespace engine
