#pragma once
// A component that makes its object an obstacle of the engine's navigation
// mesh while it is enabled: a carving obstacle cuts its shape out of the mesh,
// and follows its object once it has moved or turned past a small threshold.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"

namespace engine {

class NavMeshObstacle : public Component {
  public:
    static constexpr float kMoveThreshold = 0.05f;  // units, or degrees of turn

    // Set on the template: the shape in the object's own space.
    NavObstacleShape::Kind shape = NavObstacleShape::Kind::Cylinder;
    glm::vec3 center{0.0f};  // a cylinder's base centre, a box's centre
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 size{1.0f};

    bool carving() const { return carving_; }
    void SetCarving(bool carving);
    // Carves now where the object stands (it would at the end of the frame).
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    NavObstacleShape WorldShape() const;

    bool carving_ = true;
    HeldNavHandle handle_;
    NavObstacleShape carved_;
    std::uint64_t stamp_ = 0;  // the transform's change stamp when last looked at
};

}  // namespace engine
