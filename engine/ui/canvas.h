#pragma once
// Canvases: the roots of interface trees and the order in which they draw.
//
// A root canvas covers the screen (or its camera's view): overlay canvases
// use screen pixels as world units and draw over every camera's picture;
// camera canvases stand planeDistance in front of their camera, filling its
// view, and draw with it; world canvases stay where their transform puts
// them. A nested canvas draws in its parent's order unless it overrides the
// sorting, when its own order puts it above or below the others (a popup at
// 30000 over everything at 0). Graphics belong to their nearest canvas, and
// pointer hits reach them only through a GraphicRaycaster on that canvas.
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a camera or world canvas (a camera canvas without one
    // behaves as an overlay).
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The outermost enabled canvas of its tree (itself for a root).
    Canvas* rootCanvas();
    // Canvas units to screen pixels, set by the root's CanvasScaler (1 without one).
    float scaleFactor();
    // Draws in its own order: a root, or a nested canvas overriding the sorting.
    bool sortsOwnLayer() const { return isRootCanvas() || overrideSorting; }
    // The order it draws in: its own when it sorts its own layer, else its parent's.
    int renderOrder();
    // The camera its pictures and hits go through; null for screen pixels.
    Camera* eventCamera();

    // Places the root canvases over the screen and lays out every layout
    // group, so what is drawn and hit is where it will be this frame.
    static void ForceUpdateCanvases();

  protected:
    void LateUpdate() override;

  private:
    void PlaceRoot();
    bool warnedPlainTransform_ = false;
};

// How a root canvas scales: a fixed factor, or with the screen from a
// reference resolution, matching its width (0), height (1) or between.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1024.0f, 768.0f};
    float matchWidthOrHeight = 1.0f;
    float scaleFactor = 1.0f;  // of ConstantPixelSize

    float ScaleFactorFor(glm::vec2 screenSize) const;
};

// Fades and switches a whole subtree: alpha multiplies every graphic below,
// interactable false makes every selectable below unusable, blocksRaycasts
// false lets pointer hits pass through. ignoreParentGroups stops the groups
// above from counting.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the groups from object up: the alpha product, whether all allow
    // interaction, whether all block hits.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const GameObject& object);
};

// Lets a canvas receive pointer hits on its graphics.
class GraphicRaycaster : public Component {};

// Clips the drawing of everything below it, and pointer hits on it, to its
// rectangle (as seen on the screen).
class RectMask2D : public Component {};

// Conversions between screen points and interface rectangles. A null camera
// means screen pixels are world units (overlay canvases).
namespace rect_utility {
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
// The point of the rectangle's plane under the screen point; false when the
// line of sight runs along the plane.
bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world);
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local);
bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera);
// The camera through which an object's canvas is seen (null for overlays).
Camera* CameraOf(const GameObject& object);
// The screen point of a rectangle's centre, through its canvas's camera.
glm::vec2 ScreenCentre(RectTransform& rect);
}  // namespace rect_utility

}  // namespace engine
