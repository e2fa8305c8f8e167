#include "editor/host/zodur_wrapper.h"

#include "engine/ui/canvas.h"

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

ProjectStatus ZodurWrapper::Status() {
    IGameController* controller = IGameController::Current();
    return controller ? controller->GetProjectStatus() : ProjectStatus::INIT;
}

}  // namespace Zodur
