#pragma once
// The block editor's host: the root object of the editor, through which its
// parts learn what they share: whether the whole editor takes input, the
// canvas that draws it (its scale and the camera its screen points go
// through), the material that brightens a running block, and the creation
// screen's status, read from its controller. It also slides the whole
// editor out of view and back, and tells whether a screen point lies over it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "stage/controller/game_controller_contract.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Zodur {

class BlockDebugger;

class ZodurWrapper : public engine::Component {
  public:
    // False while the controller locks the editor (a pick, a run); blocks
    // fade to half and take no taps.
    bool interactable = true;
    // Each workspace block brightens a copy of it while it runs.
    std::shared_ptr<engine::Material> brighterMaterial;
    // Drawn over the editor while it must not be used; kept on top by SetLayer.
    engine::Ref<engine::GameObject> mask;

    // Reads what the editor's size and canvas settle on once the screen is laid
    // out: its rectangle, debugger, camera, canvas scale and width. Logs an
    // error and leaves the rest unset when the editor's rectangle is missing.
    void Init();
    // Shows the editor (anchored x 0) or slides it out to the right by the
    // canvas width; only a change moves it.
    void SetActive(bool active);
    bool GetActive() const { return isActive_; }
    // Whether a screen point lies over the editor, the right-hand strip of the
    // screen as wide as the editor in pixels.
    bool IsProgramArea(glm::vec2 screen) const;
    // Puts the mask last among the editor's children, so it draws on top.
    void SetLayer();
    // The point of the editor's plane under a screen point.
    glm::vec3 GetWorldPosition(float x, float y) const;
    // The editor's width in canvas units and the canvas's scale (set by Init).
    float GetWidth() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale) { scaleFactor_ = scale; }
    BlockDebugger* GetBlockDebugger() const { return blockDebugger_.get(); }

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

  private:
    engine::Ref<BlockDebugger> blockDebugger_;
    float width_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float canvasWidth_ = 0.0f;
    bool isActive_ = true;
};

}  // namespace Zodur
