/*
 * Places root canvases, lays out their trees and converts between screen points and points on
 * interface rectangles. On a root canvas LateUpdate sizes the rectangle from the camera's viewport
 * or the screen, then rebuilds the layout, then syncs the rectangles, since each step reads what
 * the one before it wrote. A nested canvas takes its scale and camera from the root, which is
 * found by climbing the parents. ForceUpdateCanvases runs the same pass on demand, before drawing
 * or hit testing.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The climb starts at the parent, so a canvas on the object itself is not found. A disabled canvas
// is passed over as if it were not there.
Canvas* EnabledCanvasAbove(const GameObject& object) {
    for (GameObject* o = object.transform().parentObject(); o; o = o->transform().parentObject())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return !EnabledCanvasAbove(*gameObject()); }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Canvas* c = EnabledCanvasAbove(*gameObject()); c; c = EnabledCanvasAbove(*c->gameObject()))
        root = c;
    return root;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    // A world canvas ignores its scaler, because its size comes from its own transform.
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    Camera* camera = root->eventCamera();
    glm::vec2 size =
        camera ? camera->pixelRect().size() : glm::vec2(Screen::width(), Screen::height());
    return scaler->ScaleFactorFor(size);
}

// Climbs until a canvas sorts its own layer. A nested canvas with order 5 and no override, inside
// a popup at 30000, gives 30000. The recursion ends at the root at the latest, which sorts its own
// layer.
int Canvas::renderOrder() {
    if (sortsOwnLayer()) return sortingOrder;
    Canvas* parent = EnabledCanvasAbove(*gameObject());
    return parent ? parent->renderOrder() : sortingOrder;
}

// A camera canvas without a camera gives null here, and that null is what makes it behave as an
// overlay. Only world canvases fall back to the main camera.
Camera* Canvas::eventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::PlaceRoot() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rect = RectTransform::Of(*gameObject());
    if (!rect) {
        // Placement runs again each frame, so the flag keeps the warning from repeating.
        if (!warnedPlainTransform_)
            Log::Warning("The canvas {} is not on a rect transform and cannot cover the screen",
                         name());
        warnedPlainTransform_ = true;
        return;
    }
    float scale = scaleFactor();
    Camera* camera = eventCamera();
    glm::vec2 pixels =
        camera ? camera->pixelRect().size() : glm::vec2(Screen::width(), Screen::height());
    Transform& t = transform();
    if (camera) {
        // Fill the camera's view at planeDistance in front of it.
        const Transform& ct = camera->transform();
        // The height of the view in world units. With perspective it grows with distance: 100
        // units away at a 60 degree field of view it is 2 * 100 * tan(30°), about 115.5, so over
        // 1080 pixels one pixel is about 0.107 units. An orthographic view is equally high at
        // every distance.
        float viewHeight =
            camera->orthographic
                ? 2.0f * camera->orthographicSize
                : 2.0f * planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        float unitsPerPixel = pixels.y > 0.0f ? viewHeight / pixels.y : 1.0f;
        t.SetRotation(ct.rotation());
        t.SetPosition(ct.position() + ct.forward() * planeDistance);
        t.SetLocalScale(glm::vec3(unitsPerPixel * scale));
    } else {
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The pivot is set to the centre below, so standing at half the screen size puts the lower
        // left corner at the origin and makes world units equal pixels.
        t.SetPosition(glm::vec3(pixels * 0.5f, 0.0f));
        t.SetLocalScale(glm::vec3(scale));
    }
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect->SetPivot(glm::vec2(0.5f));
    // Dividing by the scale cancels the local scale set above, so the rectangle still covers the
    // view exactly. 1920x1080 at a scale of 1.40625 is about 1365x768 canvas units.
    rect->SetSizeDelta(pixels / scale);
}

namespace {
// Brings every rectangle of a tree up to date, parents first, so that what
// reads plain transforms (world positions) sees where layout put them.
void SyncTree(GameObject& object) {
    if (RectTransform* rect = RectTransform::Of(object)) rect->Sync();
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) SyncTree(*t.GetChild(i)->gameObject());
}
}  // namespace

// Nested canvases return at once, since the root's pass goes down through them.
void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    PlaceRoot();
    if (RectTransform* rect = RectTransform::Of(*gameObject())) layout::RebuildTree(*rect);
    SyncTree(*gameObject());
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) canvas->LateUpdate();
}

// With a reference of 1024x768, a 1920x1080 screen has factors of 1.875 by width and 1.40625 by
// height; a match of 0.5 gives their geometric mean, about 1.62. A screen twice as wide and half
// as high gives exactly 1, where a plain average would give 1.25.
float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    // Between the two axes' factors in log space, so a match of 0.5 is fair to both.
    float byWidth = std::log2(screenSize.x / referenceResolution.x);
    float byHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

// Multiplies upwards from the object: 0.5 inside 0.8 gives 0.4. A group that ignores its parents
// still counts itself before the walk stops, while a disabled one neither counts nor stops it.
CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    Effect effect;
    for (const GameObject* o = &object; o; o = o->transform().parentObject()) {
        CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return effect;
}

namespace rect_utility {

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world) {
    rect.Sync();
    // Without a camera the line of sight is parallel to the z axis. Starting at -1 does not limit
    // which planes it meets, because the distance below may be negative.
    glm::vec3 origin(screen, -1.0f), direction(0.0f, 0.0f, 1.0f);
    if (camera) {
        Ray ray = camera->ScreenPointToRay(glm::vec3(screen, 0.0f));
        origin = ray.origin;
        direction = ray.direction;
    }
    const Transform& t = rect;
    glm::vec3 normal = t.TransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-8f) return false;
    // Solves for the point on the line whose offset from the rectangle's position is perpendicular
    // to the normal. The division needs the check above: facing nears zero as the line turns
    // parallel to the plane.
    float distance = glm::dot(t.position() - origin, normal) / facing;
    world = origin + direction * distance;
    return true;
}

bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local) {
    rect.Sync();
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect.rect();
    // All four edges count as inside, unlike the clip test for pointer hits, which leaves out the
    // upper ones.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Camera* CameraOf(const GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

glm::vec2 ScreenCentre(RectTransform& rect) {
    Rect r = rect.rect();
    // Uses the middle of the rectangle, not the transform's position, which lies at the pivot. A
    // rectangle at (0, 0) of 100 by 40 has its centre at local (50, 20).
    glm::vec3 centre =
        rect.TransformPoint(glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f));
    return WorldToScreenPoint(CameraOf(*rect.gameObject()), centre);
}

}  // namespace rect_utility

}  // namespace engine
