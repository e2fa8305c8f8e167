/*
 * Sets up the objects of the dress-up scene in code: two cameras that share one layer mask, a
 * holder with the globe under it, and the interface root that carries UIDressRoot. The capture
 * camera and the holder are handed to the room's component as fields, so both must exist before
 * the root is switched on.
 */
#include "screens/dressup/dress_room.h"

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/ui/rect_transform.h"
#include "framework/helpers/shadow_capture.h"
#include "framework/ui/screen_widgets.h"
#include "framework/ui/ui_root.h"
#include "screens/dressup/gesture_manager.h"

namespace dress_room {

namespace {

// What the room's cameras see: everything but the interface and the icon capture's pictures.
constexpr int kStageLayers = ~((1 << UIRoot::UI_LAYER) | (1 << ShadowCapture::LAYER));

engine::Camera* AddCamera(const char* name, glm::vec3 at, float fieldOfView) {
    engine::GameObject* eye = engine::GameObject::Create(name);
    eye->transform().SetPosition(at);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->cullingMask = kStageLayers;
    return camera;
}

// The globe the model stands on; without its model (logged by the load) there is none.
void AddEarth(engine::GameObject& holder) {
    engine::GameObject* earth = engine::GameObject::Create("earth");
    earth->transform().SetParent(&holder.transform(), false);
    auto model = engine::Model::Load(EARTH_MODEL);
    // The empty "earth" object is already under the holder at this point and stays there when the
    // load fails, so the room still gets built.
    if (!model) return;
    model->Instantiate(earth, [](const engine::Model::Part& part) {
        // A material for each part, since texture and colour differ from part to part; a part
        // without a texture gets its colour alone.
        auto material = std::make_shared<engine::Material>("Unlit/Texture");
        if (part.texture) material->SetTexture("_MainTex", part.texture);
        material->SetColor("_Color", part.colour);
        return material;
    });
}

}  // namespace

UIDressRoot* BuildDressRoom() {
    engine::Camera* view = AddCamera("DressCamera", {0.62f, 0.78f, -3.1f}, 45.0f);
    view->gameObject()->tag = engine::Camera::MAIN_CAMERA_TAG;
    view->backgroundColor = {0.93f, 0.88f, 0.98f, 1.0f};
    view->depth = -1.0f;
    // Framing the child alone, over a clear background the icon is cut from.
    engine::Camera* capture = AddCamera("CaptureCamera", {0.0f, 0.72f, -2.7f}, 34.0f);
    capture->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};

    engine::GameObject* holder = engine::GameObject::Create("ModelParent");
    AddEarth(*holder);

    UIRoot* ui = UIRoot::Instance();
    engine::RectTransform* rootRect = screen_widgets::Stretch("DressRoot", ui->normalRoot);
    // The root is off while the component is added and its fields are filled, and goes on again
    // below, so the component does not become active with captureCamera and modelParent still
    // unset.
    rootRect->gameObject()->SetActive(false);
    auto* room = rootRect->gameObject()->AddComponent<UIDressRoot>();
    room->captureCamera = capture;
    room->modelParent = holder;
    // The result is dropped: the call is there so that the gesture singleton exists before the
    // room goes active.
    GestureManager::GetInstance();
    rootRect->gameObject()->SetActive(true);
    return room;
}

}  // namespace dress_room
