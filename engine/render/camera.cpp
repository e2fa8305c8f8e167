/*
 * Converts between world, view, normalised device and screen coordinates, and draws the scene
 * through the camera. The conversions all build on pixelRect, worldToCameraMatrix and
 * projectionMatrix, which are computed anew at each call, so changed settings take effect at once.
 * Enabling and disabling maintain the shared camera list that main searches. Rendering clears the
 * viewport as the flags say before it draws the scene.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/services.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace engine {

// The list is in order of enabling, so the first match is the tagged camera enabled earliest; null
// when there is none.
Camera* Camera::main() {
    for (Camera* camera : Services::Current().cameras())
        if (camera->gameObject()->tag == MAIN_CAMERA_TAG) return camera;
    return nullptr;
}

void Camera::OnEnable() { Services::Current().cameras().push_back(this); }

// Removes the pointer that OnEnable added, so main cannot return a disabled camera.
void Camera::OnDisable() { std::erase(Services::Current().cameras(), this); }

// Searches the scene's objects rather than the shared list. Cameras of equal depth keep the order
// they were found in.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

glm::vec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
    glm::vec2 size = TargetSize();
    // The viewport is kept inside the target, as a viewport cannot draw outside it.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped rather than the width, so a viewport that sticks out is cut, not
    // shifted: from 0.5 to 1.5 on a target 800 wide gives x = 400 and width 400.
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x,
            std::max(y1 - y0, 0.0f) * size.y};
}

float Camera::aspect() const {
    Rect pixels = pixelRect();
    // An empty viewport has no ratio; 1 avoids a division by zero in the projection's input.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// Built from position and rotation alone, so the object's scale does not affect the view. The Z
// flip comes after the inverse: a point 5 in front of the camera gets view z = -5.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // While a custom matrix is set, the field of view, clip planes and orthographic settings have
    // no effect here.
    if (customProjection_) return *customProjection_;
    float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection; it maps to the centre.
    glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    Rect pixels = pixelRect();
    return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.width,
            pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.height, -view.z};
}

// Reverses the viewport mapping of WorldToScreenPoint. A size of 1 stands in for an empty side to
// avoid dividing by zero.
glm::vec2 Camera::ScreenToNdc(const glm::vec2& screen) const {
    Rect pixels = pixelRect();
    float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w * 2.0f - 1.0f, (screen.y - pixels.y) / h * 2.0f - 1.0f};
}

namespace {

glm::vec3 Unproject(const glm::mat4& inverse, const glm::vec3& ndc) {
    glm::vec4 p = inverse * glm::vec4(ndc, 1.0f);
    // The division by w undoes the perspective; without it the points would be wrongly scaled.
    return glm::vec3(p) / p.w;
}

}  // namespace

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 ndc = ScreenToNdc(screen);
    glm::mat4 inverseProjection = glm::inverse(projectionMatrix());
    // The line of view-space points under the screen point, from the near to
    // the far plane; the wanted point lies where it is screen.z in front.
    glm::vec3 nearPoint = Unproject(inverseProjection, {ndc, -1.0f});
    glm::vec3 farPoint = Unproject(inverseProjection, {ndc, 1.0f});
    float span = farPoint.z - nearPoint.z;
    // View z is negative in front of the camera, hence -screen.z. With planes at 0.3 and 1000, a
    // distance of 10 gives t = -9.7 / -999.7, about 0.0097. t is not clamped, so distances outside
    // the planes extrapolate along the same line.
    float t = span != 0.0f ? (-screen.z - nearPoint.z) / span : 0.0f;
    glm::vec3 view = nearPoint + (farPoint - nearPoint) * t;
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

// Ignores screen.z. The ray starts on the near plane, so distances along it count from there and
// not from the camera's position.
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    glm::vec2 ndc = ScreenToNdc(screen);
    glm::mat4 inverseViewProjection = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec3 nearPoint = Unproject(inverseViewProjection, {ndc, -1.0f});
    glm::vec3 farPoint = Unproject(inverseViewProjection, {ndc, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

// viewport.z passes through unchanged as the distance in front of the camera.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    Rect pixels = pixelRect();
    return ScreenToWorldPoint(
        {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z});
}

void Camera::Render() {
    if (targetTexture) RenderInto(RenderTarget::Of(*targetTexture));
}

// The viewport comes from pixelRect, which measures targetTexture or the screen and not the target
// passed in, so the two should agree in size.
void Camera::RenderInto(const RenderTarget& target) const {
    switch (clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            // Skybox clears to the background colour just as SolidColor does.
            gpu::Clear(target, pixelRect(), glm::clamp(backgroundColor, 0.0f, 1.0f));
            break;
        case CameraClearFlags::Depth:
            // No colour is passed, so the picture already in the target stays, as when one camera
            // draws over another.
            gpu::Clear(target, pixelRect(), std::nullopt);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    gpu::DrawScene(*this, target);
}

}  // namespace engine
