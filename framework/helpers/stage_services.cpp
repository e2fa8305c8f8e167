/*
 * Supplies a fallback when no function is installed; a null camera from an installed one is
 * returned unchanged.
 */
#include "framework/helpers/stage_services.h"

#include "engine/render/camera.h"

namespace Util {

engine::Camera* StageServices::SceneCamera() {
    return sceneCamera ? sceneCamera() : engine::Camera::main();
}

glm::vec2 StageServices::PointerPosition() {
    return pointerPosition ? pointerPosition() : glm::vec2(0.0f);
}

}  // namespace Util
