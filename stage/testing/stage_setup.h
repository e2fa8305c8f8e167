#pragma once
// Readies the current scene as a stage for tests and benchmarks: the actor
// templates, the face and mouth tables, a camera the stage looks through
// (handed to the shared helpers), a 20 x 20 ground to walk on and the pool
// that actors are placed under.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"
#include "framework/helpers/stage_services.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/face_config_loader.h"

namespace stage_testing {

inline engine::GameObject* SetUpStage() {
    RegisterActorTemplates();
    FaceConfigLoader::GetInstance()->Init();
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
    Util::StageServices::sceneCamera = [camera] { return camera.get(); };
    engine::NavGeometry ground;
    ground.AddGround({0.0f, 0.0f, 0.0f}, 20.0f, 20.0f);
    engine::Engine::Current().navigation().Build(ground);
    return engine::GameObject::Create("KActorPool");
}

// Undoes what SetUpStage handed to the shared helpers.
inline void TearDownStage() { Util::StageServices::sceneCamera = nullptr; }

}  // namespace stage_testing
