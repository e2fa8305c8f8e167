#pragma once
// The block editor's host: the root object of the editor, through which its
// parts learn what they share: whether the whole editor takes input, the
// canvas that draws it (its scale and the camera its screen points go
// through), the material that brightens a running block, and the creation
// screen's status, read from its controller.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "stage/controller/game_controller_contract.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Zodur {

class ZodurWrapper : public engine::Component {
  public:
    // False while the controller locks the editor (a pick, a run); blocks
    // fade to half and take no taps.
    bool interactable = true;
    // Each workspace block brightens a copy of it while it runs.
    std::shared_ptr<engine::Material> brighterMaterial;

    // The canvas the editor is drawn on, and its units to screen pixels.
    engine::Canvas* canvas() const;
    float CanvasScale() const;
    // The camera the canvas is seen through; null for an overlay canvas.
    engine::Camera* Camera() const;
    // An object's position on the screen, and the world point under a screen
    // point on the plane of rect's object.
    glm::vec2 GetScreenXY(const engine::GameObject& object) const;
    glm::vec2 GetScreenXY(const glm::vec3& world) const;

    // The creation screen's status; INIT while no controller exists.
    static ProjectStatus Status();
    static IGameController* Controller() { return IGameController::Current(); }
};

}  // namespace Zodur
