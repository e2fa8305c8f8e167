#pragma once
// What the shared helpers need of the screens above this layer: the stage's
// camera, the pointer, the creation screen's canvas and layout, the dress-up
// room's canvas. Those screens fill these in when they start and clear them
// when they end; an empty entry means the screen is not there.
#include <functional>
#include <glm/vec2.hpp>
#include <optional>

namespace engine {
class Camera;
}

namespace Util {

// The layout the stage screenshot is cut from, in canvas units.
struct StageLayout {
    float canvasScale = 1.0f;         // scale factor of the creation screen's canvas
    glm::vec2 stageSizeDelta{0.0f};   // the stage panel's size delta
    glm::vec2 stageRectSize{0.0f};    // the stage panel's laid-out rectangle size
    glm::vec2 editorSizeDelta{0.0f};  // the block editor panel's ("Zodur") size delta
};

struct StageServices {
    // The camera that shows the stage; the engine's main camera when unset.
    static inline std::function<engine::Camera*()> sceneCamera;
    // The primary pointer's screen position.
    static inline std::function<glm::vec2()> pointerPosition;
    // Whether an interface element of the creation screen's canvas is under a screen point.
    static inline std::function<bool(glm::vec2)> interfaceHitTest;
    static inline std::function<std::optional<StageLayout>()> stageLayout;
    // The scale factor of the dress-up room's canvas.
    static inline std::function<std::optional<float>()> dressCanvasScaleFactor;

    // The scene camera as above (null when there is none).
    static engine::Camera* SceneCamera();
    // The pointer position; the origin when no pointer source is set.
    static glm::vec2 PointerPosition();
};

}  // namespace Util
