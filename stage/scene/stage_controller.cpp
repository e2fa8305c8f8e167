/*
 * Lays out the stage panel for editing and for running. Init measures the panel, the canvas scale
 * and the block editor, and the two Enter methods work from those stored numbers and the current
 * screen size, not from the layout they replace, so Init has to come first. Screen sizes are in
 * pixels and panel sizes in canvas units; scaleFactor converts between them.
 */
#include "stage/scene/stage_controller.h"

#include <stdexcept>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/helpers/screen_tool.h"
#include "stage/scene/camera_manager.h"

void StageController::Init() {
    stageRect = engine::RectTransform::Of(*gameObject());
    if (!stageRect)
        throw std::logic_error("the stage panel \"" + gameObject()->name +
                               "\" has no rectangle: it belongs on a canvas");
    blockEditorWidth_ = initBlockEditor ? initBlockEditor() : 0.0f;
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    scaleFactor = canvas ? canvas->scaleFactor() : 1.0f;
    originStageSize = stageRect->rect().size();
    originAnchoredY_ = stageRect->anchoredPosition().y;
}

void StageController::SetActive(bool active) {
    transform().SetLocalScale(glm::vec3(active ? 1.0f : 0.0f));
    if (stageMask) stageMask->SetActive(active);
}

void StageController::EnterEditMode() {
    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    float width = blockEditorWidth_;
    float x = -width / 2;
    // The width test keeps the division below from dividing by zero. With an editor 400 units wide
    // and 200 units left over, k is 1 - 0.5 times the ratio, and it scales both the shift and the
    // width told to the camera.
    if (W / H >= ScreenTool::RATIO_BOUNDARY && width > 0) {
        // A phone: the editor takes part of the room the stage leaves beside it.
        const float k = 1 - ((W / scaleFactor - originStageSize.x - width) *
                             ScreenTool::STAGE_ZODUR_DISTANCE_RATIO) /
                                width;
        x *= k;
        width *= k;
    }
    stageRect->SetAnchoredPosition({x, originAnchoredY_});
    stageRect->SetSizeDelta(originStageSize);
    Zorvat::CameraManager::CameraManager::GetInstance()->ChangeProjectionMatrix(width *
                                                                                scaleFactor / W);
}

void StageController::EnterRunningMode() {
    const float H = float(engine::Screen::height());
    stageRect->SetSizeDelta({H / scaleFactor * ScreenTool::STAGE_DESIGN_RATIO, H / scaleFactor});
    stageRect->SetAnchoredPosition({0.0f, 0.0f});
}

// On a 1600 x 1000 screen, an 800 x 600 panel at scale 1 gives x 0.25, y 0.2, width 0.5 and height
// 0.6.
engine::Rect StageController::CalculateStageRect() const {
    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    const float s = scaleFactor;
    const glm::vec2 o = originStageSize;
    return {(1 - o.x * s / W) * 0.5f, (H - o.y * s) * 0.5f / H, o.x * s / W, o.y * s / H};
}
