/*
 * Finds the tagged cameras on waking and then, on each mode change, sets the scene camera's
 * viewport and projection before passing the change on to the stage panel. A missing scene camera
 * skips only the camera work, while a missing panel throws std::logic_error.
 */
#include "stage/scene/camera_manager.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/gpu.h"
#include "engine/render/render_texture.h"
#include "framework/helpers/screen_tool.h"
#include "stage/scene/stage_controller.h"

namespace Zorvat::CameraManager {

namespace {
engine::Camera* CameraTagged(const char* tag) {
    engine::GameObject* object = engine::GameObject::FindWithTag(tag);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

// The whole picture the camera draws into, colour to transparent black and depth
// to the far plane, so no band of the previous layout stays beside the new viewport.
void ClearWholeTarget(engine::Camera& camera) {
    if (!camera.targetTexture) return;
    engine::RenderTexture& target = *camera.targetTexture;
    engine::gpu::Clear(
        engine::RenderTarget::Of(target),
        {0.0f, 0.0f, static_cast<float>(target.width()), static_cast<float>(target.height())},
        glm::vec4(0.0f));
}

StageController& Stage(const engine::Ref<StageController>& stage) {
    if (!stage) throw std::logic_error("the camera manager has no stage panel");
    return *stage;
}
}  // namespace

void CameraManager::Awake() {
    sceneCamera_ = engine::Camera::main();
    uiCamera_ = CameraTagged(UI_CAMERA_TAG);
    backgroundCamera_ = CameraTagged(BACKGROUND_CAMERA_TAG);
    if (backgroundCamera_) backgroundCamera_->SetEnabled(false);
}

void CameraManager::Init() { Stage(stageController).Init(); }

void CameraManager::EnterEditMode() {
    if (engine::Camera* camera = sceneCamera()) {
        camera->rect = {0.0f, 0.0f, 1.0f, 1.0f};
        camera->ResetProjectionMatrix();
    }
    Stage(stageController).EnterEditMode();
}

void CameraManager::EnterRunningMode() {
    // Fetched before the camera is touched, so a missing panel throws with the layout unchanged.
    StageController& stage = Stage(stageController);
    if (engine::Camera* camera = sceneCamera()) {
        ClearWholeTarget(*camera);
        SetScissorRect(*camera, stage.CalculateStageRect());
        // Replaces only the viewport; the scissor projection set just before stays and decides
        // which part of the picture is shown.
        ScaleCameraRect();
    }
    stage.EnterRunningMode();
}

void CameraManager::ScaleCameraRect() {
    engine::Camera* camera = sceneCamera();
    if (!camera) return;
    // q is the frame's share of the screen width: 0.75 gives x = 0.125, so the frame spans 0.125
    // to 0.875.
    const float q = ScreenTool::ScreenRatio() * ScreenTool::STAGE_DESIGN_RATIO;
    camera->rect = {(1 - q) * 0.5f, 0.0f, q, 1.0f};
}

void CameraManager::SetScissorRect(engine::Camera& cam, engine::Rect r) {
    // Trims the part off screen without moving the far edge: x = -0.1 with width 0.5 becomes x = 0
    // with width 0.4.
    if (r.x < 0) {
        r.width += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        r.height += r.y;
        r.y = 0;
    }
    r.width = std::min(1 - r.x, r.width);
    r.height = std::min(1 - r.y, r.height);

    // The full-screen projection is read before r becomes the viewport, so the cut is made from
    // the whole picture.
    cam.rect = {0.0f, 0.0f, 1.0f, 1.0f};
    cam.ResetProjectionMatrix();
    const glm::mat4 full = cam.projectionMatrix();
    cam.rect = r;
    // For r = {0.25, 0, 0.5, 1}, scale maps x to 2x + 1 and shift takes 1 off, so the middle half,
    // -0.5 to 0.5, fills -1 to 1. Width and height are divisors and must be above zero after the
    // clamping.
    const glm::mat4 scale =
        glm::translate(glm::mat4(1.0f), {1 / r.width - 1, 1 / r.height - 1, 0}) *
        glm::scale(glm::mat4(1.0f), {1 / r.width, 1 / r.height, 1});
    const glm::mat4 shift =
        glm::translate(glm::mat4(1.0f), {-2 * r.x / r.width, -2 * r.y / r.height, 0});
    cam.SetProjectionMatrix(shift * scale * full);
}

void CameraManager::ChangeProjectionMatrix(float matrix02) {
    engine::Camera* camera = sceneCamera();
    if (!camera) return;
    glm::mat4 projection = camera->projectionMatrix();
    // Overwrites the shift instead of adding to it, so repeated calls do not build up; entering
    // either layout resets it.
    projection[2][0] = matrix02;  // glm is column-major: [column][row]
    camera->SetProjectionMatrix(projection);
}

}  // namespace Zorvat::CameraManager
