#pragma once
// The creation screen as the builder makes it, on a headless stage, with a
// runtime, sounds and preview store of the test's own and one scene shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "creation/controller/game_controller.h"
#include "creation/screen/ide_builder.h"
#include "creation/screen/k_components.h"
#include "creation/screen/scenes/scene_panel.h"
#include "engine/core/guid.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "runtime/runtime_context.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/scene_preview_store.h"
#include "stage/scene/stage_markers.h"
#include "stage/testing/stage_setup.h"
#include "tests/creation/creation_doubles.h"

namespace creation_test {

class CountingPreviews : public ScenePreviewStore {
  public:
    std::shared_ptr<engine::Texture2D> LoadPreview(const std::string& id) override {
        asked.push_back(id);
        return std::make_shared<engine::Texture2D>(4, 3);
    }
    std::vector<std::string> asked;
};

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetResolution(screenWidth, screenHeight);
        RegisterTerrainTemplates();
        RegisterSceneTemplate();
        RegisterMarkerTemplates();
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        stage_testing::SetUpStage();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        ControllerParts parts;
        parts.runtime = &runtime;
        parts.sounds = sounds;
        FillParts(parts);
        IDEBuilder::Previews store{previews,
                                   [this](const std::string& id) { deleted.push_back(id); }};
        controller = IDEBuilder::Build(std::move(parts), store)->controller.get();
        first = engine::NewGuid();
        controller->SetCurrentScene(controller->CreateScene(first));
        controller->SetDefaultScene(first);
        h.Frames(2);
        list = KComponents::GetInstance()->GetScenePanel();
    }
    void TearDown() override { runtime.runtimeManager.Stop(); }
    // What a fixture adds to the controller's parts before the screen is built.
    virtual void FillParts(ControllerParts&) {}

    void Open() {
        h.Tap(*engine::GameObject::Find("SceneButton"));
        h.RunFor(0.6);
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        for (auto* item : list->content->Items()) numbers.push_back(item->text->text);
        return numbers;
    }
    // Where a point of the stage shows on the screen.
    static glm::vec2 StageScreenOf(glm::vec3 world) {
        engine::Camera* camera = Zorvat::CameraManager::CameraManager::GetInstance()->sceneCamera();
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    // The object of that name while it shows; null when hidden or gone.
    static engine::GameObject* Shown(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    int Effects(int id) {
        return static_cast<int>(
            std::count(sounds->heard.begin(), sounds->heard.end(), "effect " + std::to_string(id)));
    }

    // The screen shape the builder lays out for; a fixture may change it.
    int screenWidth = engine::Screen::DEFAULT_WIDTH;
    int screenHeight = engine::Screen::DEFAULT_HEIGHT;
    engine::test::Harness h;
    HeartMember::RuntimeContext runtime;
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<CountingPreviews> previews = std::make_shared<CountingPreviews>();
    std::vector<std::string> deleted;
    GameController* controller = nullptr;
    ScenePanel::Main* list = nullptr;
    std::string first;
};

}  // namespace creation_test
