#pragma once
// The two cameras of the creation screen and the scene camera's two layouts.
// Editing: the whole screen is the viewport and a lens shift (row 0, column 2
// of the projection) moves the picture left beside the block editor. Running:
// the picture is cut to the stage rectangle (a scissor projection, so it is cut
// rather than squeezed) and shown in a centred 4:3 viewport of full height.
// Each layout starts from a reset projection, so entering one again gives the
// same camera.
#include <glm/mat4x4.hpp>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "framework/core/singleton.h"

class StageController;

namespace Zorvat::CameraManager {

class CameraManager : public Singleton<CameraManager> {
  public:
    static constexpr const char* UI_CAMERA_TAG = "WSCamera";
    static constexpr const char* BACKGROUND_CAMERA_TAG = "BackgroundCamera";

    engine::Ref<StageController> stageController;

    engine::Camera* sceneCamera() const { return sceneCamera_.get(); }
    void SetSceneCamera(engine::Camera* camera) { sceneCamera_ = camera; }
    engine::Camera* UICamera() const { return uiCamera_.get(); }
    void SetUICamera(engine::Camera* camera) { uiCamera_ = camera; }
    engine::Camera* backgroundCamera() const { return backgroundCamera_.get(); }

    // The stage panel's Init; once, before the first editing layout.
    void Init();
    void EnterEditMode();
    void EnterRunningMode();
    // The scene camera's viewport becomes the centred 4:3 frame of full height.
    void ScaleCameraRect();
    // cam shows only the part of its full-screen picture inside r (screen
    // fractions, clamped into the screen), in the viewport r.
    static void SetScissorRect(engine::Camera& cam, engine::Rect r);
    // Row 0, column 2 of the scene camera's projection; the rest stays.
    void ChangeProjectionMatrix(float matrix02);

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Camera> sceneCamera_;
    engine::Ref<engine::Camera> uiCamera_;
    engine::Ref<engine::Camera> backgroundCamera_;
};

}  // namespace Zorvat::CameraManager
