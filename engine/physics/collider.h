#pragma once
// Colliders: the shapes that touches and rays meet. Sizes are in the object's
// space; the object's scale applies on top.
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/bounds.h"

namespace engine {

class Collider : public Component {
  public:
    bool isTrigger = false;
    // The box around the shape in the world.
    virtual Bounds bounds() const = 0;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    Bounds bounds() const override;
};

class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    Bounds bounds() const override;
};

class CapsuleCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than 2 * radius
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z
    Bounds bounds() const override;
};

}  // namespace engine
