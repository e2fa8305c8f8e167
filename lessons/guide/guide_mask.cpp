/*
 * Builds the lesson's dark layer and decides, touch by touch, whether that layer swallows the
 * touch or lets it through. Setup has to run first, because it binds the parts and the screen size
 * that placing spots and filtering touches depend on; a missing part makes CreateSpot return null.
 * A step then lists valid rectangles and adds spots, and Clear takes both away again. Lighting and
 * touching are separate: a spot only cuts a hole in the picture, while TakesTouch looks at validUI
 * and validStageObject alone.
 */
#include "lessons/guide/guide_mask.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/files/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "framework/ui/screen_widgets.h"
#include "stage/scene/camera_manager.h"

namespace lessons {

namespace {

constexpr glm::vec4 OVERLAY_COLOUR{0.05f, 0.07f, 0.12f, 0.62f};
constexpr glm::vec4 BACK_COLOUR{0.55f, 0.58f, 0.64f, 1.0f};
constexpr float SPOT_POP_SECONDS = 0.5f;

engine::RectTransform* SpotTemplate(const char* name, engine::Transform* parent,
                                    const char* sprite) {
    // The size is a placeholder, since both CreateSpot functions set their own on the copy.
    engine::RectTransform* spot =
        screen_widgets::Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {100, 100});
    engine::Image* image = screen_widgets::Paint(spot, {1.0f, 0.93f, 0.45f, 1.0f}, false);
    image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
    return spot;
}

}  // namespace

engine::GameObject* MakeGuideMask(engine::Transform* parent) {
    engine::RectTransform* root = screen_widgets::Stretch("GuideMask", parent);
    engine::GameObject* o = root->gameObject();
    o->SetActive(false);
    o->AddComponent<engine::HoleMask>()->color = OVERLAY_COLOUR;
    o->AddComponent<GuideMask>();
    screen_widgets::Stretch("CacheParent", root);
    engine::RectTransform* templates = screen_widgets::Stretch("MaskTemplate", root);
    SpotTemplate("Circle", templates, "Sprites/Guide/spot_circle");
    SpotTemplate("Square", templates, "Sprites/Guide/spot_square");
    // The templates stay out of sight through their inactive holder; copies are placed under
    // CacheParent instead, where they can show.
    templates->gameObject()->SetActive(false);
    // Laid over the screen's back button by Setup: the button the child sees
    // (the real one, below, takes the tap and shows nothing during a lesson).
    engine::RectTransform* back = screen_widgets::Rect("BackBtn", root, {0, 1}, {0, 0}, {0, 0});
    screen_widgets::Paint(back, BACK_COLOUR, false);
    engine::Text* label = screen_widgets::Label("Text", back, {0.5f, 0.5f}, {0, 0}, {120, 40},
                                                "返回", 24, screen_widgets::WHITE);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return o;
}

// The order matters: LayBackButton needs the canvas, the screen size and the bound parts, and
// ClearValidUI can list the back button only once it is bound.
void GuideMask::Setup(engine::Canvas& workspaceCanvas, engine::RectTransform* screenBackButton,
                      engine::Graphic* stagePicture) {
    canvas = &workspaceCanvas;
    stage = stagePicture;
    screenSize = {float(engine::Screen::width()), float(engine::Screen::height())};
    // A part that is not found becomes null, which the functions using it check for.
    auto part = [this](const char* path) -> engine::RectTransform* {
        engine::Transform* found = transform().Find(path);
        return found ? engine::RectTransform::Of(*found->gameObject()) : nullptr;
    };
    cacheParent = part("CacheParent");
    circleSpot = part("MaskTemplate/Circle");
    squareSpot = part("MaskTemplate/Square");
    backButton = part("BackBtn");
    screenBackButton_ = screenBackButton;
    LayBackButton();
    if (engine::HoleMask* overlay = this->overlay()) {
        engine::Ref<GuideMask> self(this);
        // The overlay may outlive the mask component; the filter then answers true and the overlay
        // keeps the touch.
        overlay->touchFilter = [self](glm::vec2 screen, const engine::Camera* camera) {
            return !self || self->TakesTouch(screen, camera);
        };
    }
    ClearValidUI();
}

// Takes two opposite corners of the real button as screen points. On a 1920 by 1080 screen at
// scale 2, corners (0, 960) and (160, 1080) become (-480, 210) and (-400, 270), which gives a size
// of 80 by 60 centred on (-440, 240).
void GuideMask::LayBackButton() {
    engine::RectTransform* real = screenBackButton_.get();
    if (!backButton || !real) return;
    // The same rectangle on the screen as the real button.
    auto corners = real->GetWorldCorners();
    const glm::vec2 low = ScreenToLocal(glm::vec2(corners[0]));
    const glm::vec2 high = ScreenToLocal(glm::vec2(corners[2]));
    // LateUpdate asks again each frame, so the rectangle is written only when it has changed.
    if (backButton->sizeDelta() == high - low &&
        backButton->anchoredPosition() == (low + high) * 0.5f)
        return;
    // Centred anchors are needed because ScreenToLocal measures from the middle of the screen.
    backButton->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    backButton->SetSizeDelta(high - low);
    backButton->SetAnchoredPosition((low + high) * 0.5f);
}

// Only the back button is laid again here; spots already placed keep their positions, while new
// ones use the refreshed screen size.
void GuideMask::LateUpdate() {
    // The screen's layout may still settle (a phone's corrections): follow the button.
    screenSize = {float(engine::Screen::width()), float(engine::Screen::height())};
    LayBackButton();
}

engine::HoleMask* GuideMask::overlay() const {
    return gameObject()->GetComponent<engine::HoleMask>();
}

// Falls back to 1 without a canvas or with a scale that is not positive, so ScreenToLocal never
// divides by zero.
float GuideMask::Scale() {
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

// At scale 2 on a 1920 by 1080 screen, the corner (1920, 1080) becomes (480, 270); LocalToScreen
// is the exact reverse.
glm::vec2 GuideMask::ScreenToLocal(glm::vec2 screen) {
    return (screen - screenSize * 0.5f) / Scale();
}

glm::vec2 GuideMask::LocalToScreen(glm::vec2 local) { return local * Scale() + screenSize * 0.5f; }

// Rectangles are tried first, then the stage object by a ray from the scene camera. Entries whose
// object is gone or hidden are passed over, so a stale entry opens nothing.
bool GuideMask::TakesTouch(glm::vec2 screen, const engine::Camera* camera) {
    for (const engine::RectRef& valid : validUI) {
        engine::RectTransform* rect = valid.get();
        if (rect && rect->gameObject()->activeInHierarchy() &&
            engine::rect_utility::RectangleContainsScreenPoint(*rect, screen, camera))
            return false;
    }
    engine::GameObject* target = validStageObject.get();
    if (!target) return true;
    auto* cameras = Zorvat::CameraManager::CameraManager::GetInstance();
    engine::Camera* eye = cameras ? cameras->sceneCamera() : nullptr;
    if (!eye) return true;
    auto hit = engine::Physics::Raycast(eye->ScreenPointToRay(glm::vec3(screen, 0.0f)));
    // Objects are compared by name, so a hit on another object of the same name also lets the
    // touch through.
    return !(hit && hit->transform && hit->transform->gameObject()->name == target->name);
}

// A toggle counts whatever kinds are asked for, but an empty list adds nothing. An object that
// matches several kinds is listed once for each, which does no harm because TakesTouch stops at
// the first match.
void GuideMask::AddValidUI(engine::GameObject& target, const std::vector<HasPart>& types) {
    for (HasPart has : types) {
        if (has(target) || Has<engine::Toggle>(target))
            validUI.push_back(engine::RectTransform::Of(target));
    }
    // Hidden children are listed too; TakesTouch checks visibility at the time of the touch, so
    // they count once they are shown.
    for (int i = 0; i < target.transform().childCount(); ++i)
        AddValidUI(*target.transform().GetChild(i)->gameObject(), types);
}

void GuideMask::ClearValidUI() {
    validUI.clear();
    if (backButton) validUI.push_back(backButton);
}

engine::RectTransform* GuideMask::CreateSpot(const glm::vec3& worldPoint, float size) {
    if (!circleSpot || !cacheParent) return nullptr;
    auto* cameras = Zorvat::CameraManager::CameraManager::GetInstance();
    engine::Camera* eye = cameras ? cameras->sceneCamera() : nullptr;
    // Without a scene camera the spot goes to the middle of the screen.
    const glm::vec2 screen =
        eye ? glm::vec2(eye->WorldToScreenPoint(worldPoint)) : screenSize * 0.5f;
    engine::GameObject* copy = engine::Instantiate(*circleSpot->gameObject(), cacheParent.get());
    engine::RectTransform* spot = engine::RectTransform::Of(*copy);
    spot->SetLocalScale(glm::vec3(1.0f));
    spot->SetAnchoredPosition(ScreenToLocal(screen));
    spot->SetSizeDelta({size, size});
    copy->SetActive(true);
    if (engine::HoleMask* layer = overlay()) layer->AddHole(*spot, engine::HoleMask::Shape::Circle);
    return spot;
}

engine::RectTransform* GuideMask::CreateSpot(engine::RectTransform& target, bool needAnim,
                                             glm::vec3 size, SpotShape shape) {
    engine::RectRef source = shape == SpotShape::Square ? squareSpot : circleSpot;
    if (!source || !cacheParent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), cacheParent.get());
    engine::RectTransform* spot = engine::RectTransform::Of(*copy);
    SetSpotPos(*spot, target);
    SetSpotScale(*spot, size, needAnim);
    const glm::vec2 targetSize{target.width(), target.height()};
    // A widget of 120 by 40 gets a square spot of 120 by 40 or a circle of 120 by 120; the size
    // argument then multiplies this as a scale.
    spot->SetSizeDelta(
        shape == SpotShape::Square ? targetSize : glm::vec2(std::max(targetSize.x, targetSize.y)));
    copy->SetActive(true);
    if (engine::HoleMask* layer = overlay())
        layer->AddHole(*spot, shape == SpotShape::Square ? engine::HoleMask::Shape::Rectangle
                                                         : engine::HoleMask::Shape::Circle);
    return spot;
}

void GuideMask::SetSpotPos(engine::RectTransform& spot, engine::RectTransform& target) {
    auto corners = target.GetWorldCorners();  // bottom left, top left, top right, bottom right
    // The centre comes from the corners, so the target's pivot does not matter: x from 100 to 220
    // and y from 200 to 260 give (160, 230).
    const glm::vec2 centre{(corners[0].x + corners[3].x) * 0.5f,
                           (corners[0].y + corners[1].y) * 0.5f};
    spot.SetAnchoredPosition(ScreenToLocal(centre));
}

void GuideMask::SetSpotScale(engine::RectTransform& spot, glm::vec3 size, bool needAnim) {
    if (size == glm::vec3(0.0f)) size = glm::vec3(1.0f);
    if (!needAnim) {
        spot.SetLocalScale(size);
        return;
    }
    // A size of (0, 0, 0) has become 1 by now, so such a spot shrinks from 2 to 1. The link ties
    // the tween to the spot, which Clear may destroy midway.
    spot.SetLocalScale(size * 2.0f);
    engine::Tweens::Scale(spot, size, SPOT_POP_SECONDS).SetLink(spot.gameObject());
}

void GuideMask::Clear() {
    ClearValidUI();
    // The holes go before the spots they were cut for are destroyed.
    if (engine::HoleMask* layer = overlay()) layer->ClearHoles();
    if (!cacheParent) return;
    engine::Transform& holder = *cacheParent.get();
    // Counting down keeps the remaining indices right even if a child leaves the holder during the
    // loop.
    for (int i = holder.childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = holder.GetChild(i)->gameObject();
        // Hiding comes first, so the child vanishes at once even if its destruction takes effect
        // later.
        child->SetActive(false);
        engine::Destroy(child);
    }
}

// Affects only a stage that Setup has already bound, so Setup belongs before the mask is shown;
// OnDisable gives the picture back.
void GuideMask::OnEnable() {
    if (stage) stage->SetEnabled(false);
}

void GuideMask::OnDisable() {
    if (stage) stage->SetEnabled(true);
}

}  // namespace lessons
