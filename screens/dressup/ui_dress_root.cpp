/*
 * Awake publishes the component and finds its parts, and Start then sets the room up in a fixed
 * order: body, dresser, gestures, panel. A missing holder or model ends Start with a logged error,
 * before the gestures are hooked up or a panel is shown. Drags reach Rotate through
 * GestureManager's callback and turn the holder rather than the body, so the body keeps its own
 * angle within it.
 */
#include "screens/dressup/ui_dress_root.h"

#include <glm/gtc/quaternion.hpp>

#include "dressup/actor_dress_up_manager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/files/resources.h"
#include "framework/core/singleton.h"
#include "framework/ui/ui_manager.h"
#include "screens/dressup/gesture_manager.h"
#include "screens/dressup/ui_custom_dress.h"
#include "stage/helpers/engine_helper.h"

// A destroyed root may still sit in the slot, so it counts as null here.
UIDressRoot* UIDressRoot::Instance() {
    UIDressRoot* root = framework::InstanceSlot<UIDressRoot>().get();
    return root && !root->IsDestroyed() ? root : nullptr;
}

float UIDressRoot::scaleFactor() const {
    engine::Canvas* layer = canvas.get();
    return layer ? layer->rootCanvas()->scaleFactor() : 1.0f;
}

void UIDressRoot::Awake() {
    framework::InstanceSlot<UIDressRoot>() = this;
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (engine::GameObject* holder = modelParent.get())
        if (engine::Transform* found = holder->transform().Find("earth"))
            earth = found->gameObject();
    if (engine::Camera* camera = captureCamera.get()) camera->SetEnabled(false);
    SetEarthActive(true);
}

void UIDressRoot::Start() {
    engine::GameObject* holder = modelParent.get();
    if (!holder) {
        engine::Log::Error("The dress-up room has no place for its model");
        return;
    }
    engine::GameObject* body =
        engine::Resources::InstantiateTemplate(MODEL_TEMPLATE, &holder->transform());
    if (!body) {
        engine::Log::Error("The dress-up room has no model {}", MODEL_TEMPLATE);
        return;
    }
    model = body;
    body->transform().SetLocalPosition(glm::vec3(0.0f));
    body->transform().SetLocalEulerAngles(Util::EngineHelper::DEFAULT_ANGLE);
    ActorDressUpManager::GetInstance()->InitOperation(*body);
    // The manager is a singleton and can keep this callback longer than the room lives, so the
    // callback holds a Ref and tests it instead of capturing this.
    engine::Ref<UIDressRoot> self(this);
    GestureManager::GetInstance()->OnSlidScreenRotate = [self](float angle) {
        if (UIDressRoot* room = self.get()) room->Rotate(angle);
    };
    UIManager::GetInstance()->Init(gameObject());
    UIManager::GetInstance()->Show<UICustomDress>({std::vector<int>{0, 0, 0, 0}});
}

void UIDressRoot::Rotate(float angle) {
    if (engine::GameObject* holder = modelParent.get()) {
        engine::Transform& t = holder->transform();
        // Multiplying on the right turns about the holder's own y axis, and turns add up: 30 and
        // then 15 degrees leave it 45 from where it began.
        t.SetLocalRotation(t.localRotation() *
                           glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void UIDressRoot::ResetModelRotation() {
    // This sets the world rotation, so the holder lines up with the world's axes even under a
    // turned parent. The quaternion is given w first.
    if (engine::GameObject* holder = modelParent.get())
        holder->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void UIDressRoot::SetEarthActive(bool isShow) {
    if (engine::GameObject* globe = earth.get()) globe->SetActive(isShow);
}
