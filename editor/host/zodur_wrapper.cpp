/*
 * Caches the editor's measures in Init and converts between screen, canvas and world for the rest
 * of the editor. IsProgramArea and SetActive work on the cached width_, scaleFactor_ and
 * canvasWidth_, so Init has to run first; canvas, CanvasScale and Camera look the canvas up afresh
 * on each call. Without a canvas the scale is 1 and the camera null.
 */
#include "editor/host/zodur_wrapper.h"

#include "editor/debugger/block_debugger.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

engine::Canvas* ZodurWrapper::canvas() const {
    engine::Canvas* own = gameObject()->GetComponentInParent<engine::Canvas>();
    return own ? own->rootCanvas() : nullptr;
}

float ZodurWrapper::CanvasScale() const {
    engine::Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

engine::Camera* ZodurWrapper::Camera() const {
    engine::Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

glm::vec2 ZodurWrapper::GetScreenXY(const engine::GameObject& object) const {
    return GetScreenXY(object.transform().position());
}

glm::vec2 ZodurWrapper::GetScreenXY(const glm::vec3& world) const {
    return engine::rect_utility::WorldToScreenPoint(Camera(), world);
}

void ZodurWrapper::Init() {
    engine::RectTransform* rect = engine::RectTransform::Of(*gameObject());
    if (!rect) {
        engine::Log::Error("The block editor's root has no rectangle; its size is unknown");
        return;
    }
    blockDebugger_ = gameObject()->GetComponentInChildren<BlockDebugger>();
    scaleFactor_ = CanvasScale();
    // Pixels to canvas units: a 1920 pixel screen at scale 2 is 960 units wide.
    canvasWidth_ = static_cast<float>(engine::Screen::width()) / scaleFactor_;
    width_ = rect->rect().width;
    // The mask becomes as wide as the editor, whatever its anchors stretch it by.
    if (engine::RectTransform* maskRect = mask ? engine::RectTransform::Of(*mask) : nullptr) {
        // A rectangle's width is its anchors' span plus sizeDelta.x. With a width of 500 and a
        // sizeDelta.x of -100 the span is 600, so an editor 640 wide needs a sizeDelta.x of 40.
        const float stretch = maskRect->rect().width - maskRect->sizeDelta().x;
        maskRect->SetSizeDelta({width_ - stretch, maskRect->sizeDelta().y});
    }
}

// Before Init canvasWidth_ is 0, so hiding would record the state without moving the editor.
void ZodurWrapper::SetActive(bool active) {
    if (active == isActive_) return;
    isActive_ = active;
    if (engine::RectTransform* rect = engine::RectTransform::Of(*gameObject()))
        rect->SetAnchoredPositionX(active ? 0.0f : canvasWidth_);
}

bool ZodurWrapper::IsProgramArea(glm::vec2 screen) const {
    // Only x counts: on a 1920 pixel screen, a width of 400 at scale 2 covers x above 1120.
    return screen.x > static_cast<float>(engine::Screen::width()) - width_ * scaleFactor_;
}

void ZodurWrapper::SetLayer() {
    if (mask) mask->transform().SetAsLastSibling();
}

glm::vec3 ZodurWrapper::GetWorldPosition(float x, float y) const {
    // Stays at the origin when the editor has no rectangle.
    glm::vec3 world{0.0f};
    if (engine::RectTransform* rect = engine::RectTransform::Of(*gameObject()))
        engine::rect_utility::ScreenPointToWorldPointInRectangle(*rect, {x, y}, Camera(), world);
    return world;
}

ProjectStatus ZodurWrapper::Status() {
    IGameController* controller = IGameController::Current();
    return controller ? controller->GetProjectStatus() : ProjectStatus::INIT;
}

}  // namespace Zodur
