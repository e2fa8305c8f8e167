#pragma once
// The lobby on a fresh data folder, in a 1024 x 768 screen: the lobby scene
// shows the top bar and the project list as the app's does, and the creation
// scene makes the contract's double as its controller. Streaming-asset reads
// and the dress-up seed finish on worker threads, so frames run in real time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dressup/dress_up_templates.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/web_view.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/k_alert_controller.h"
#include "framework/ui/ui_page.h"
#include "model/projects/qup_json.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/qup_manager.h"
#include "projects/scene_preview_files.h"
#include "screens/lobby/app_quit.h"
#include "screens/lobby/lobby_templates.h"
#include "screens/lobby/ui_project_list_page.h"
#include "screens/lobby/ui_top_bar.h"
#include "stage/actor/actor_templates.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"
#include "tests/fixtures/real_time.h"
#include "tests/projects/data_folder.h"

namespace lobby_testing {

// Records the addresses the web view would open.
class RecordingUrlOpener : public engine::UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class LobbyFixture : public ::testing::Test {
  public:
    LobbyFixture() {
        engine::Screen::SetResolution(1024, 768);
        RegisterLobbyTemplates();
        RegisterActorTemplates();  // the beginner cards dress the guide character
        Zorvat::DressUP::RegisterDressUpTemplates();
        RegisterSceneTemplate();
        RegisterTerrainTemplates();
        RegisterAlertTemplates();
        engine::UrlOpener::Install(opener);
        AppQuit::Current().quit = [this] { ++quits; };
        auto& scenes = h.engine().scenes();
        scenes.Register("Lobby", [this](engine::Scene&) {
            controller.reset();
            UIPageManager::Instance().ShowPage<UITopBar>();
            auto& pages = UIPageManager::Instance().GetCurrentPages();
            if (pages.empty())
                UIPageManager::Instance().ShowPage<UIProjectListPage>();
            else
                UIPageManager::Instance().ShowPage(pages.back());
        });
        scenes.Register("IDE", [this](engine::Scene&) {
            stage_testing::SetUpStage();
            controller.emplace();
            controller->previewStore = std::make_shared<ScenePreviewFiles>(nullptr);
            controller->projectStatus = ProjectStatus::EDITING;
            ++creationVisits;
        });
    }

    // Enters the lobby and waits until its list is up.
    void EnterLobby() {
        h.LoadScene("Lobby");
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return ListReady(); }));
        h.Frames(3);  // the one-frame waits of the page
    }
    bool ListReady() {
        return PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) && page() &&
               page()->isLoadingFinished && page()->gameObject &&
               page()->projectItems.size() == store().GetPreviewList().size();
    }
    // n saved projects, each a project file and an entry, the first newest;
    // the default projects count as unpacked.
    void SaveProjects(int n) {
        PlayerPrefsTool::SetBool(UIProjectListPage::TEMPLATES_DONE_KEY, true);
        Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo> list;
        for (int i = 0; i < n; ++i) {
            char id[37];
            std::snprintf(id, sizeof id, "%08d-0000-4000-8000-000000000000", i);
            Zorvat::Def::QupProjectInfo info;
            info.id = id;
            projects::SaveProjectFile(PathHelper::ProjectPath(id) + id + ".qup", info);
            char edited[32];
            std::snprintf(edited, sizeof edited, "2025-01-01T00:%02d:%02dZ", (99 - i) / 60,
                          (99 - i) % 60);
            list.target.push_back({id, "作品" + std::to_string(i), "v0", "", edited, edited});
        }
        projects::SaveProjectList(PathHelper::ProjectPreviewPath(), list);
        store().LoadLocalInfos();
    }

    UIProjectListPage* page() { return UIPageManager::Instance().GetPage<UIProjectListPage>(); }
    UITopBar* topBar() { return UIPageManager::Instance().GetPage<UITopBar>(); }
    Zorvat::Common::QupManager& store() { return Zorvat::Common::QupManager::Instance(); }
    engine::GameObject& Part(const std::string& path) {
        engine::Transform* found = page()->gameObject->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return *found->gameObject();
    }
    // The tile of a project, or null.
    ProjectItem* Tile(const std::string& id) {
        for (const auto& item : page()->projectItems) {
            if (item && item->id == id) return item.get();
        }
        return nullptr;
    }
    std::vector<std::string> TileNames() {
        std::vector<std::string> names;
        for (const auto& item : page()->projectItems) names.push_back(item->projectName->text);
        return names;
    }
    bool Shown(engine::GameObject& object) { return object.activeInHierarchy(); }
    std::string Log() const { return h.LogText(); }

    engine::test::Harness h;
    fixtures::DataFolder data;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::optional<stage_testing::FakeGameController> controller;
    int quits = 0;
    int creationVisits = 0;
};

}  // namespace lobby_testing
