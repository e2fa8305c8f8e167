#pragma once
// A loaded scene with the timer service, the built-in face tables and the actor
// templates, and a camera the stage looks through.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/face_config_loader.h"
#include "stage/actor/k_actor.h"
#include "stage/testing/stage_setup.h"

class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        pool = stage_testing::SetUpStage();
    }

    KActor* Place(const char* templatePath, const std::string& id, glm::vec3 position) {
        engine::GameObject* object =
            engine::Resources::InstantiateTemplate(templatePath, &pool->transform());
        object->name = id;
        object->transform().SetLocalPosition(position);
        auto* actor = object->GetComponent<KActor>();
        actor->RecordEditingData();
        return actor;
    }

    engine::test::Harness h;
    engine::GameObject* pool = nullptr;
};
