#pragma once
// A loaded scene with the timer service, the built-in face tables and the actor
// templates, and a camera the stage looks through.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "framework/stage_services.h"
#include "stage/actor_templates.h"
#include "stage/face_config_loader.h"
#include "stage/k_actor.h"

class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        RegisterActorTemplates();
        FaceConfigLoader::GetInstance()->Init();
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
        engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
        Util::StageServices::sceneCamera = [camera] { return camera.get(); };
        pool = engine::GameObject::Create("KActorPool");
    }
    void TearDown() override { Util::StageServices::sceneCamera = nullptr; }

    KActor* Place(const char* templatePath, const std::string& id, glm::vec3 position) {
        engine::GameObject* object =
            engine::Resources::InstantiateTemplate(templatePath, &pool->transform());
        object->name = id;
        object->transform().localPosition = position;
        auto* actor = object->GetComponent<KActor>();
        actor->RecordEditingData();
        return actor;
    }

    engine::test::Harness h;
    engine::GameObject* pool = nullptr;
};
