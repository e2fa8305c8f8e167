// The main road through the lobby on a fresh data folder: the app's lobby
// shows the default projects, a tap opens one in the app's creation scene, a
// change through its controller is saved as the back button saves it, the
// changed tile comes first, a project is deleted with an undo and a confirm,
// and the next start of the app finds the same list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/app.h"
#include "app/pause.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "model/projects/qup_json.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/qup_manager.h"
#include "projects/scene_preview_files.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/fixtures/real_time.h"
#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;

const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
const std::string kBeach = "7e8f9a0b-1c2d-4e3f-8a4b-5c6d7e8f9a0b";

// The double lives as long as the creation scene, as the screen's own controller does.
class ControllerHolder : public engine::Component {
  public:
    std::optional<stage_testing::FakeGameController> fake;

  protected:
    void OnDestroy() override { fake.reset(); }
};

// One start of the app over the data folder, with the app's own creation
// scene, or with the double in place of its controller.
class AppStart {
  public:
    explicit AppStart(const fs::path& dataDir, bool doubleController = false) {
        engine::Paths::SetDataDir(dataDir);
        engine::Screen::SetResolution(1024, 768);
        app::RegisterScenes();
        if (doubleController) UseDoubleController();
        EXPECT_TRUE(engine::Scenes().LoadSceneAsync(SceneManager::START));
        EXPECT_TRUE(fixtures::RunFramesUntil(h, [&] { return ListReady(); }));
        h.Frames(3);
    }

    void UseDoubleController() {
        h.engine().scenes().Register(SceneManager::IDE, [this](engine::Scene&) {
            auto* holder =
                engine::GameObject::Create("Controller")->AddComponent<ControllerHolder>();
            holder_ = holder;
            auto& controller = holder->fake.emplace();
            controller.previewStore = std::make_shared<ScenePreviewFiles>(nullptr);
            controller.stageLayout = StageLayout{1.0f, {240, 400}, {240, 200}, {160, 0}};
            controller.projectStatus = ProjectStatus::EDITING;
            engine::GameObject* eye = engine::GameObject::Create("Camera");
            eye->tag = engine::Camera::MAIN_CAMERA_TAG;
            eye->AddComponent<engine::Camera>();
        });
    }

    // The creation scene's controller, whichever it is; null outside it.
    IGameController* controller() { return IGameController::Current(); }
    stage_testing::FakeGameController* fake() {
        return holder_ && holder_->fake ? &*holder_->fake : nullptr;
    }
    UIProjectListPage* page() { return UIPageManager::Instance().GetPage<UIProjectListPage>(); }
    bool ListReady() {
        UIProjectListPage* p = page();
        return p && p->gameObject && p->isLoadingFinished &&
               PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) &&
               p->projectItems.size() == QupManager::Instance().GetPreviewList().size();
    }
    std::vector<std::string> TileIds() {
        std::vector<std::string> ids;
        for (const auto& tile : page()->projectItems) ids.push_back(tile->id);
        return ids;
    }
    ProjectItem& Tile(const std::string& id) {
        for (const auto& tile : page()->projectItems)
            if (tile->id == id) return *tile;
        ADD_FAILURE() << "no tile " << id;
        return *page()->projectItems.front();
    }
    engine::GameObject& Part(const std::string& path) {
        return *page()->gameObject->transform().Find(path)->gameObject();
    }
    void Back() {
        ASSERT_TRUE(QupManager::Instance().Save());
        SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return !controller() && ListReady(); }));
        h.Frames(3);
    }

    engine::test::Harness h;

  private:
    engine::Ref<ControllerHolder> holder_;
};

}  // namespace

TEST(LobbyRoadTest, AProjectIsOpenedChangedSavedAndDeletedAndTheNextStartFindsTheSameList) {
    fixtures::TempDir data;
    std::vector<std::string> listed;
    {
        AppStart app(data.path());
        ASSERT_EQ(app.TileIds(), (std::vector<std::string>{kBeach, kPark}));
        EXPECT_TRUE(app.Tile(kPark).icon->sprite);  // the packaged picture

        app.h.Tap(*app.Tile(kPark).openProjectBtn->gameObject());
        ASSERT_TRUE(fixtures::RunFramesUntil(
            app.h, [&] { return app.controller() && app.controller()->GetCurrentKScene(); }));
        IGameController& controller = *app.controller();
        EXPECT_EQ(controller.GetProjectStatus(), ProjectStatus::EDITING);
        ASSERT_EQ(controller.GetAllKActors().size(), 1u);
        // The child moves the actor and places a second one.
        controller.GetAllKActors().begin()->actor->transform().SetPosition({3.0f, 0.0f, 1.0f});
        const std::string added = "5b6c7d8e-9f0a-4b1c-8d2e-3f4a5b6c7d8e";
        ASSERT_TRUE(controller.AddKActor("KBody", added, "default1", {-2.0f, 0.0f, 2.0f},
                                         glm::vec3(1.0f), glm::quat(1, 0, 0, 0)));
        app.Back();

        // The changed project comes first, under its name, with both actors.
        ASSERT_EQ(app.TileIds(), (std::vector<std::string>{kPark, kBeach}));
        ProjectItem& park = app.Tile(kPark);
        EXPECT_EQ(park.projectName->text, "公园散步");
        EXPECT_TRUE(park.icon->sprite);
        auto saved = projects::LoadProjectFile(PathHelper::ProjectPath(kPark) + kPark + ".qup");
        ASSERT_TRUE(saved);
        const auto& actors = saved->scenesInfo[0].actors;
        ASSERT_EQ(actors.size(), 2u);
        EXPECT_EQ(actors[0]->position, glm::vec3(3.0f, 0.0f, 1.0f));
        EXPECT_EQ(actors[1]->name, added);

        // Delete the beach, undo, delete it again and confirm.
        app.h.Tap(app.Part("DeleteMode/DeleteBtn"));
        app.h.Tap(*app.Tile(kBeach).deleteBtn->gameObject());
        app.h.Tap(app.Part("DeleteMode/RevokeBtn"));
        EXPECT_TRUE(app.Tile(kBeach).gameObject()->activeSelf());
        app.h.Tap(*app.Tile(kBeach).deleteBtn->gameObject());
        EXPECT_TRUE(fs::exists(PathHelper::ProjectPath(kPark)));
        app.h.Tap(app.Part("DeleteMode/ConfirmBtn"));
        app.h.Frames(2);
        EXPECT_EQ(app.TileIds(), std::vector<std::string>{kPark});
        EXPECT_FALSE(fs::exists(data.path() / "Data/Projects" / kBeach));
        listed = app.TileIds();
    }
    AppStart again(data.path());
    EXPECT_EQ(again.TileIds(), listed);
    EXPECT_EQ(again.Tile(kPark).projectName->text, "公园散步");
}

TEST(LobbyRoadTest, APauseSavesOnlyAProjectBeingEdited) {
    fixtures::TempDir data;
    AppStart app(data.path(), /*doubleController=*/true);
    const fs::path list = data.path() / "Data/project_list.json";
    const auto before = fs::last_write_time(list);
    app::SaveOnPause();  // in the lobby: no controller, and none is made
    EXPECT_EQ(IGameController::Current(), nullptr);
    EXPECT_EQ(fs::last_write_time(list), before);

    app.h.Tap(*app.Tile(kPark).openProjectBtn->gameObject());
    ASSERT_TRUE(fixtures::RunFramesUntil(app.h, [&] { return app.controller() != nullptr; }));
    app.h.Frames(2);
    app.controller()->projectStatus = ProjectStatus::RUNNING;
    app::SaveOnPause();
    EXPECT_EQ(app.fake()->programSaves, 0);
    app.controller()->projectStatus = ProjectStatus::EDITING;
    app::SaveOnPause();
    EXPECT_EQ(app.fake()->programSaves, 1);
    EXPECT_NE(fs::last_write_time(list), before);
}
