#pragma once
// Readies the current scene as a stage for tests and benchmarks: the actor
// templates, the face and mouth tables, a camera the stage looks through
// (handed to the shared helpers) and the pool that actors are placed under.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "framework/stage_services.h"
#include "stage/actor_templates.h"
#include "stage/face_config_loader.h"

namespace stage_testing {

inline engine::GameObject* SetUpStage() {
    RegisterActorTemplates();
    FaceConfigLoader::GetInstance()->Init();
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
    Util::StageServices::sceneCamera = [camera] { return camera.get(); };
    return engine::GameObject::Create("KActorPool");
}

// Undoes what SetUpStage handed to the shared helpers.
inline void TearDownStage() { Util::StageServices::sceneCamera = nullptr; }

}  // namespace stage_testing
