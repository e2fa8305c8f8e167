#pragma once
// The courses on a fresh data folder of the test's own, in a 1024 x 768
// screen: a lobby scene with the interface root, and a creation scene whose
// controller is the contract's double. The lesson projects are plain project
// files in the beginner-lesson folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/core/thread_tool.h"
#include "framework/ui/k_alert.h"
#include "framework/ui/k_alert_controller.h"
#include "framework/ui/ui_root.h"
#include "lessons/course/course_templates.h"
#include "model/projects/qup_records.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/scene_preview_files.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"
#include "tests/projects/data_folder.h"

namespace course_testing {

class CourseFixture : public ::testing::Test {
  public:
    CourseFixture() {
        engine::Screen::SetResolution(1024, 768);
        RegisterSceneTemplate();
        RegisterTerrainTemplates();
        RegisterAlertTemplates();
        lessons::RegisterCourseTemplates();
        auto& scenes = h.engine().scenes();
        scenes.Register("Lobby", [this](engine::Scene&) {
            controller.reset();
            UIRoot::Instance();
            ++lobbyVisits;
        });
        scenes.Register("IDE", [this](engine::Scene&) {
            stage_testing::SetUpStage();
            controller.emplace();
            controller->previewStore = std::make_shared<ScenePreviewFiles>(nullptr);
            UIRoot::Instance();
            ++creationVisits;
        });
        h.LoadScene("Lobby");
        ThreadTool::GetInstance()->Init();
    }

    // A lesson project that opens: one scene, no actors.
    static void WriteLessonProject(const std::string& id) {
        Zorvat::Def::QupProjectInfo info;
        info.id = id;
        info.defaultSceneID = "c0ffee00-1a2b-4c3d-8e4f-5a6b7c8d9e0f";
        info.scenesInfo.emplace_back();
        info.scenesInfo.back().name = info.defaultSceneID;
        info.scenesInfo.back().skyboxName = "Day";
        info.scenesInfo.back().terianName = "Grass";
        projects::SaveProjectFile(PathHelper::NewbieLessonProjectPath(id) + id + ".qup", info);
    }

    // The alert showing now with this text, or null.
    static KButtonAlert* AlertSaying(const std::string& text) {
        for (KButtonAlert* alert : engine::GameObject::FindObjectsOfType<KButtonAlert>())
            if (alert->contentText && alert->contentText->text == text) return alert;
        return nullptr;
    }
    // Taps the alert's confirm or cancel button.
    void Answer(KButtonAlert& alert, bool confirm) {
        UIButton* button = confirm ? alert.confirmButton.get() : alert.cancelButton.get();
        ASSERT_TRUE(button);
        h.Frames(12);  // the pop-in
        h.Tap(*button->gameObject());
    }

    engine::test::Harness h;
    fixtures::DataFolder data;
    std::optional<stage_testing::FakeGameController> controller;
    int lobbyVisits = 0;
    int creationVisits = 0;
};

}  // namespace course_testing
