// The alerts' templates: a full-screen mask behind a body that carries the
// title, the close button and each alert's own widgets.
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/k_alert_controller.h"

namespace {

constexpr float kProgressWidth = 400.0f;

engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, glm::vec2 position,
                                glm::vec2 size) {
    auto* o = engine::GameObject::Create<engine::RectTransform>(name);
    if (parent) o->transform().SetParent(parent, false);
    auto* rect = engine::RectTransform::Of(*o);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(engine::RectTransform* rect) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

engine::Text* MakeText(const char* name, engine::Transform* parent, glm::vec2 position,
                       glm::vec2 size, int fontSize) {
    auto* text = MakeRect(name, parent, position, size)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = {0.25f, 0.25f, 0.3f, 1.0f};
    return text;
}

UIButton* MakeButton(const char* name, engine::Transform* parent, glm::vec2 position,
                     glm::vec2 size, glm::vec4 colour) {
    auto* o = MakeRect(name, parent, position, size)->gameObject();
    o->AddComponent<engine::Image>()->color = colour;
    return o->AddComponent<UIButton>();
}

// The root, its mask and body, and the parts every alert has.
template <class T>
T* MakeAlert(const char* name, engine::GameObject*& root) {
    root = Stretch(MakeRect(name, nullptr, {0, 0}, {0, 0}))->gameObject();
    root->SetActive(false);  // wakes once its parts are in place
    T* alert = root->AddComponent<T>();
    auto* mask = Stretch(MakeRect("Mask", &root->transform(), {0, 0}, {0, 0}))->gameObject();
    mask->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
    alert->mask = mask->AddComponent<UIButton>();
    alert->mask->audioId = 0;
    auto* body = MakeRect("AlertWrapper", &root->transform(), {0, 0}, {640, 440});
    body->gameObject()->AddComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    alert->alertWrapper = body;
    alert->titleText = MakeText("Title", body, {0, 170}, {560, 60}, 34);
    UIButton* close =
        MakeButton("CloseButton", body, {290, 190}, {64, 64}, {0.9f, 0.4f, 0.4f, 1.0f});
    close->gameObject()->SetActive(false);
    alert->closeButton = close;
    return alert;
}

engine::GameObject* MakeButtonAlert() {
    engine::GameObject* root = nullptr;
    auto* alert = MakeAlert<KButtonAlert>("KButtonAlert", root);
    engine::Transform* body = alert->alertWrapper.get();
    alert->contentText = MakeText("Content", body, {0, 30}, {560, 180}, 28);
    alert->confirmButton =
        MakeButton("ConfirmButton", body, {-140, -150}, {220, 80}, {0.36f, 0.75f, 0.36f, 1.0f});
    alert->confirmText =
        MakeText("Text", &alert->confirmButton->transform(), {0, 0}, {200, 60}, 30);
    alert->cancelButton =
        MakeButton("CancelButton", body, {140, -150}, {220, 80}, {0.85f, 0.85f, 0.85f, 1.0f});
    alert->cancelText = MakeText("Text", &alert->cancelButton->transform(), {0, 0}, {200, 60}, 30);
    root->SetActive(true);
    return root;
}

// The picture, and the skeletal animation's container (hidden until used).
template <class T>
T* MakeImageAlertParts(const char* name, engine::GameObject*& root) {
    auto* alert = MakeAlert<T>(name, root);
    engine::Transform* body = alert->alertWrapper.get();
    alert->image =
        MakeRect("Image", body, {0, 0}, {240, 240})->gameObject()->AddComponent<engine::Image>();
    auto* container = MakeRect("SpineContainer", body, {0, 0}, {240, 240});
    alert->spine = MakeRect("Spine", container, {0, 0}, {240, 240})
                       ->gameObject()
                       ->AddComponent<engine::SkeletonAnimation>();
    container->gameObject()->SetActive(false);
    return alert;
}

engine::GameObject* MakeImageAlert() {
    engine::GameObject* root = nullptr;
    MakeImageAlertParts<KImageAlert>("KImageAlert", root);
    root->SetActive(true);
    return root;
}

// The bar lies inside a clipping mask; as the mask moves in from the left
// the bar moves back by as much, so it stays put and shows more of itself.
engine::GameObject* MakeProgressAlert() {
    engine::GameObject* root = nullptr;
    auto* alert = MakeImageAlertParts<KProgressAlert>("KProgressAlert", root);
    engine::Transform* body = alert->alertWrapper.get();
    auto* track = MakeRect("ProgressTrack", body, {0, -160}, {kProgressWidth, 24});
    track->gameObject()->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 1.0f};
    auto* mask = MakeRect("ProgressMask", track, {-kProgressWidth, 0}, {kProgressWidth, 24});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* bar = MakeRect("ProgressBar", mask, {kProgressWidth, 0}, {kProgressWidth, 24});
    bar->gameObject()->AddComponent<engine::Image>()->color = {0.36f, 0.75f, 0.36f, 1.0f};
    alert->progressMask = mask;
    alert->progressBar = bar;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterAlertTemplates() {
    engine::Resources::RegisterTemplate(KAlertController::BUTTON_ALERT_TEMPLATE, MakeButtonAlert);
    engine::Resources::RegisterTemplate(KAlertController::IMAGE_ALERT_TEMPLATE, MakeImageAlert);
    engine::Resources::RegisterTemplate(KAlertController::PROGRESS_ALERT_TEMPLATE,
                                        MakeProgressAlert);
}
