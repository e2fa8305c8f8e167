#pragma once
// Readies the current scene as a stage for tests and benchmarks: the actor
// templates, the face and mouth tables, a camera the stage looks through
// (the main camera), a 20 x 20 ground to walk on and the pool
// that actors are placed under.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/face_config_loader.h"

namespace stage_testing {

inline engine::GameObject* SetUpStage() {
    RegisterActorTemplates();
    FaceConfigLoader::GetInstance()->Init();
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    eye->tag = engine::Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<engine::Camera>();
    engine::NavGeometry ground;
    ground.AddGround({0.0f, 0.0f, 0.0f}, 20.0f, 20.0f);
    engine::Engine::Current().navigation().Build(ground);
    return engine::GameObject::Create("KActorPool");
}

}  // namespace stage_testing
