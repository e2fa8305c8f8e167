// A child's walk through the app's creation screen, by the harness's pointer,
// on a tablet and a phone shape: a project opened from the lobby, a scene
// added from the scene list, the scenes switched, the story run and stepped
// through its scenes to the ending, back to editing, a scene removed, and back
// to the lobby with the project saved.
#include <gtest/gtest.h>

#include "app/app.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "creation/screen/play/play_controls.h"
#include "creation/screen/scenes/scene_panel.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/scene/k_scene.h"
#include "tests/fixtures/real_time.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using Zorvat::Common::QupManager;
const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";

struct Shape {
    const char* name;
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }
};

class CreationWalkTest : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        engine::Paths::SetDataDir(data.path());
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        app::RegisterScenes();
        ASSERT_TRUE(engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START));
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return ListReady(); }));
        h.Frames(3);
    }

    UIProjectListPage* page() { return UIPageManager::Instance().GetPage<UIProjectListPage>(); }
    bool ListReady() {
        UIProjectListPage* p = page();
        return p && p->gameObject && p->isLoadingFinished &&
               PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) &&
               p->projectItems.size() == QupManager::Instance().GetPreviewList().size();
    }
    GameController* controller() {
        return dynamic_cast<GameController*>(IGameController::Current());
    }
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_TRUE(found) << name;
        return found ? *found : *engine::GameObject::Find("WSCanvas");
    }
    int SceneNumber() { return controller()->GetCurrentKScene()->GetIndex() + 1; }
    ScenePanel::Main& List() { return *KComponents::GetInstance()->GetScenePanel(); }
    void OpenList() {
        h.Tap(Named("SceneButton"));
        h.RunFor(0.6);
        ASSERT_TRUE(List().gameObject()->activeSelf());
    }
    void CloseList() {
        // A tap on the dimmed stage beside the panel.
        h.Tap({engine::Screen::width() * 0.6f, engine::Screen::height() * 0.5f});
        h.RunFor(0.6);
        EXPECT_FALSE(List().gameObject()->activeSelf());
    }
    void TapItem(int position) { h.Tap(*List().content->Items().at(position)->gameObject()); }

    fixtures::TempDir data;
    engine::test::Harness h;
};

TEST_P(CreationWalkTest, AChildAddsASceneRunsTheStoryToItsEndRemovesTheSceneAndGoesBack) {
    for (const auto& tile : page()->projectItems)
        if (tile->id == kPark) h.Tap(*tile->openProjectBtn->gameObject());
    ASSERT_TRUE(fixtures::RunFramesUntil(
        h, [&] { return controller() && controller()->GetCurrentKScene(); }));
    h.Frames(3);
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);
    ASSERT_EQ(controller()->GetAllKScene().size(), 1u);
    EXPECT_FALSE(Named("RightPanel").GetComponent<RightPanel>() == nullptr);
    EXPECT_EQ(engine::GameObject::Find("RunningPanel"), nullptr);  // hidden while editing

    // The scene list: one scene, no remove button on it; a second is added.
    OpenList();
    ASSERT_EQ(List().content->ItemCount(), 1);
    EXPECT_FALSE(List().content->Items()[0]->removeButton->gameObject()->activeSelf());
    h.Tap(*List().content->addButton->gameObject());
    ASSERT_EQ(controller()->GetAllKScene().size(), 2u);
    EXPECT_EQ(SceneNumber(), 2);
    ASSERT_EQ(List().content->ItemCount(), 2);
    EXPECT_EQ(List().content->Items()[1]->text->text, "2");
    EXPECT_TRUE(List().content->Items()[1]->removeButton->gameObject()->activeSelf());
    TapItem(0);
    EXPECT_EQ(SceneNumber(), 1);
    EXPECT_GT(controller()->GetBlockEditorScreenWidth(), 0.0f);
    ASSERT_TRUE(controller()->GetStageLayout());
    EXPECT_EQ(Named("SceneButton").GetComponent<SceneButton>()->text->text, "1");
    CloseList();

    // The shown program's debugging trigger steps it; a tap on the blocker ends the run.
    h.Tap(Named("DebuggingTrigger"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::DEBUGGING);
    EXPECT_EQ(controller()->GetDebugMode(), DebugMode::SECTION);
    h.Tap({engine::Screen::width() * 0.3f, engine::Screen::height() * 0.5f});
    h.Frames(2);
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);

    // Run the story from the first scene and step through it to the ending.
    h.Tap(Named("StartButton"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::RUNNING);
    EXPECT_EQ(engine::GameObject::Find("StartButton"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PrevSceneButton"), nullptr);  // on the first scene
    EXPECT_EQ(Named("SceneIndexPanel").GetComponent<SceneIndexPanel>()->text->text, "1");
    h.Tap(Named("NextSceneButton"));
    EXPECT_EQ(SceneNumber(), 2);
    EXPECT_EQ(Named("SceneIndexPanel").GetComponent<SceneIndexPanel>()->text->text, "2");
    auto* next = Named("NextSceneButton").GetComponent<NextSceneButton>();
    EXPECT_EQ(next->image->color, next->lastestSprite);  // the last scene leads to the end
    EXPECT_TRUE(engine::GameObject::Find("PrevSceneButton"));
    h.Tap(Named("NextSceneButton"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::ENDING);
    EXPECT_TRUE(engine::GameObject::Find("EndingPanel"));
    EXPECT_TRUE(engine::GameObject::Find("EditingButton"));
    EXPECT_EQ(engine::GameObject::Find("NextSceneButton"), nullptr);
    h.Tap(Named("BackBtn"));
    ASSERT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);
    EXPECT_EQ(engine::GameObject::Find("EndingPanel"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("RunningPanel"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find("StartButton"));

    // Remove the second scene from the list: the first is selected and stays.
    OpenList();
    TapItem(1);
    ASSERT_EQ(SceneNumber(), 2);
    h.Tap(*List().content->Items()[1]->removeButton->gameObject());
    EXPECT_EQ(controller()->GetAllKScene().size(), 1u);
    EXPECT_EQ(SceneNumber(), 1);
    ASSERT_EQ(List().content->ItemCount(), 1);
    EXPECT_FALSE(List().content->Items()[0]->removeButton->gameObject()->activeSelf());
    CloseList();

    // Back to the lobby: the project is saved with its one scene.
    h.Tap(Named("BackButton"));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return !controller() && ListReady(); }));
    auto saved = projects::LoadProjectFile(PathHelper::ProjectPath(kPark) + kPark + ".qup");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->scenesInfo.size(), 1u);
    // The screen answered every question of the controller and of the stage itself.
    EXPECT_FALSE(h.LogContains("No part of the creation screen answers"));
    EXPECT_FALSE(h.LogContains("the answer is neutral"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CreationWalkTest,
                         ::testing::Values(Shape{"tablet", 1024, 768}, Shape{"phone", 1170, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
