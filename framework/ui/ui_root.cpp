/*
 * Builds the interface hierarchy that pages are placed in and drives their asynchronous shows.
 * Instance returns the recorded root or has InitRoot build one, which records itself first and
 * then adds the camera, canvas, layers and event system. Update polls each waiting page once a
 * frame and drops those whose show has ended. Destroying the root empties the slot, so the next
 * call to Instance builds another.
 */
#include "framework/ui/ui_root.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/singleton.h"
#include "framework/ui/ui_page.h"

namespace {

engine::GameObject* CreateUIObject(const char* name, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create<engine::RectTransform>(name);
    o->layer = UIRoot::UI_LAYER;
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

}  // namespace

engine::Ref<UIRoot>& UIRoot::rootInstance() { return framework::InstanceSlot<UIRoot>(); }

UIRoot* UIRoot::Instance() {
    UIRoot* root = rootInstance().get();
    if (root && !root->IsDestroyed()) return root;
    return InitRoot();
}

UIRoot* UIRoot::InitRoot() {
    engine::GameObject* rootObject = CreateUIObject("UIRoot", nullptr);
    UIRoot* ui = rootObject->AddComponent<UIRoot>();
    rootInstance() = ui;
    ui->root = &rootObject->transform();

    engine::GameObject* cameraObject = CreateUIObject("UICamera", ui->root);
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -300.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->orthographic = true;
    // The camera draws layer 5 alone (1 << 5 is the mask 32), which is why CreateUIObject puts
    // every object it makes on UI_LAYER; an object on another layer would not appear.
    camera->cullingMask = 1 << UI_LAYER;
    ui->uiCamera = camera;

    auto* canvas = rootObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    rootObject->AddComponent<engine::GraphicRaycaster>();
    auto* scaler = rootObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1024.0f, 768.0f};
    // At 1 the height alone sets the scale: a 1920 x 1080 screen gives 1080 / 768, about 1.41, so
    // the canvas is 768 units high and about 1365 wide.
    scaler->matchWidthOrHeight = 1.0f;

    // The order of creation is the drawing order, so swapping these lines would change which layer
    // covers which.
    ui->normalRoot = CreateSubRoot(ui->root, "NormalRoot");
    ui->fixedRoot = CreateSubRoot(ui->root, "FixedRoot");
    ui->popupRoot = CreateSubRoot(ui->root, "PopupRoot");

    // One event system per scene: the root's replaces any other.
    if (engine::GameObject* old = engine::GameObject::Find("EventSystem"))
        engine::DestroyImmediate(old);
    engine::GameObject* events = CreateUIObject("EventSystem", ui->root);
    events->AddComponent<engine::EventSystem>();
    return ui;
}

engine::Transform* UIRoot::CreateSubRoot(engine::Transform* parentRoot, const char* name) {
    engine::GameObject* layer = CreateUIObject(name, parentRoot);
    auto* rect = engine::RectTransform::Of(*layer);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    return rect;
}

void UIRoot::HostAsyncShow(UIPage* page) {
    // A page shown again while it waits keeps a single entry and is polled once a frame.
    if (std::find(asyncShows_.begin(), asyncShows_.end(), page) == asyncShows_.end())
        asyncShows_.push_back(page);
}

void UIRoot::Update() {
    // Works on a copy because polling can run a page's callback, which may host another show and
    // grow asyncShows_ during the loop. A page added that way is first polled on the next frame.
    std::vector<UIPage*> shows = asyncShows_;
    for (UIPage* page : shows)
        if (!page->PollAsyncShow()) std::erase(asyncShows_, page);
}

void UIRoot::OnDestroy() {
    // A newer root may already have taken the slot, and it must not be cleared by the old one
    // going away.
    if (rootInstance().get() == this) rootInstance() = nullptr;
}
