// The lobby and the project store at their three moments that a child waits
// for: the list page built with 48 projects and their tile pictures (goal: at
// most 100 ms), a save of a project of 5 scenes and 30 actors with its
// previews (goal: at most 50 ms; "Raw" writes the same bytes whole, the floor
// under it), and a start of the app up to the first frame of the list page
// (goal: at most 300 ms). The data folder is seeded as a child's would be
// after the first start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "model/projects/qup_json.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/qup_manager.h"
#include "projects/scene_preview_files.h"
#include "projects/texture_tool.h"
#include "projects/zip_tool.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"

namespace {

namespace fs = std::filesystem;
using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;
using namespace Zorvat::Def;

constexpr double kFrame = 1.0 / 60.0;

// A folder of the benchmark's own, removed at the end.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("projects-bench-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

// 48 projects with a tile picture each, and the empty template, as after a first start.
void SeedDataFolder() {
    fs::path assets = fs::path(STORYSTAGE_ASSETS_DIR) / "StreamingAssets/TemplateProjects";
    ZipTool::Unpack(*engine::ReadFile(assets / "e12077b2-3431-4f6a-9138-468b512b5166.zip"),
                    PathHelper::TemplateProjectRootPath());
    ListSerialization<QupPreviewInfo> list;
    engine::Texture2D tile(240, 200);
    for (int i = 0; i < 48; ++i) {
        char id[37];
        std::snprintf(id, sizeof id, "%08d-0000-4000-8000-000000000000", i);
        QupProjectInfo info;
        info.id = id;
        projects::SaveProjectFile(PathHelper::ProjectPath(id) + id + ".qup", info);
        fs::create_directories(PathHelper::ProjectPath(id) + "ProjectsIcon");
        for (int p = 0; p < 240 * 200; ++p)
            tile.SetPixel(p % 240, p / 240, glm::u8vec4(p % 256, i * 5, 128, 255));
        TextureTool::SaveTexture(tile, PathHelper::ProjectPath(id) + "ProjectsIcon/s.png");
        list.target.push_back({id, "作品" + std::to_string(i), "v0",
                               std::string(id) + "/ProjectsIcon/s.png", "2025-01-01T00:00:00Z",
                               "2025-01-01T00:00:" + std::to_string(10 + i % 50) + "Z"});
    }
    projects::SaveProjectList(PathHelper::ProjectPreviewPath(), list);
    PlayerPrefsTool::SetBool(UIProjectListPage::TEMPLATES_DONE_KEY, true);
}

bool PageShowsItsTiles() {
    auto* page = UIPageManager::Instance().GetPage<UIProjectListPage>();
    return page && page->gameObject && page->projectItems.size() == 48;
}

void EnterScene(engine::Engine& engine, const std::string& name) {
    SceneManager::GetInstance()->LoadScene(name);
    for (int i = 0; i < 100; ++i) {
        engine.Frame(kFrame);
        auto* scene = engine::Scenes().GetActiveScene();
        if (scene && scene->name() == name) return;
    }
}

void BM_ListPageWith48Projects(benchmark::State& state) {
    TempFolder data;
    engine::Engine engine;
    engine::Log::SetConsoleOutput(false);
    engine::Paths::SetDataDir(data.path);
    engine::Screen::SetResolution(1024, 768);
    SeedDataFolder();
    app::RegisterScenes();
    engine.scenes().LoadSceneAsync(SceneManager::START);
    for (int i = 0; i < 100 && !PageShowsItsTiles(); ++i) engine.Frame(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        EnterScene(engine, SceneManager::IDE);
        state.ResumeTiming();
        // Back in the lobby: the page is built again, with every tile picture read.
        EnterScene(engine, SceneManager::LOBBY);
        engine.Frame(kFrame);
    }
    if (!PageShowsItsTiles()) state.SkipWithError("the list page shows no 48 tiles");
}
BENCHMARK(BM_ListPageWith48Projects)->Unit(benchmark::kMillisecond);

// The creation scene with a project of 5 scenes and 30 actors open in the store.
struct OpenProject {
    TempFolder data;
    engine::Engine engine;
    std::optional<stage_testing::FakeGameController> controller;

    OpenProject() {
        engine::Log::SetConsoleOutput(false);
        engine::Paths::SetDataDir(data.path);
        engine::Screen::SetResolution(1024, 768);
        engine.scenes().Register("IDE", [](engine::Scene&) {});
        engine.scenes().LoadSceneAsync("IDE");
        for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
        stage_testing::SetUpStage();
        RegisterSceneTemplate();
        RegisterTerrainTemplates();
        controller.emplace();
        controller->previewStore = std::make_shared<ScenePreviewFiles>(nullptr);
        // The stage panel of the creation screen: previews of 360 x 270 pixels.
        controller->stageLayout = StageLayout{1.0f, {360, 540}, {360, 270}, {300, 0}};
        controller->projectStatus = ProjectStatus::EDITING;

        fs::path assets = fs::path(STORYSTAGE_ASSETS_DIR) / "StreamingAssets/TemplateProjects";
        ZipTool::Unpack(*engine::ReadFile(assets / "DefaultProjects.zip"),
                        ZipTool::FolderOf(PathHelper::DataPath()));
        const std::string id = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
        const std::string file = PathHelper::ProjectPath(id) + id + ".qup";
        QupProjectInfo info = *projects::LoadProjectFile(file);
        const SceneInfo scene = info.scenesInfo[0];
        info.scenesInfo.clear();
        for (int s = 0; s < 5; ++s) {
            SceneInfo copy = scene;
            copy.name = "scene-" + std::to_string(s);
            copy.actors.clear();
            for (int a = 0; a < 6; ++a) {
                auto actor = std::make_shared<ActorInfo>(*scene.actors[0]);
                actor->name = copy.name + "-actor-" + std::to_string(a);
                actor->position = {a * 0.8f - 2.0f, 0.0f, s * 0.3f + 1.0f};
                copy.actors.push_back(actor);
            }
            info.scenesInfo.push_back(copy);
        }
        info.defaultSceneID = "scene-0";
        projects::SaveProjectFile(file, info);
        QupManager::Instance().LoadProject(id);
        QupManager::Instance().Save();  // every scene has a preview from here on
    }
};

void BM_SaveFiveScenesOfThirtyActors(benchmark::State& state) {
    OpenProject open;
    for (auto _ : state) {
        if (!QupManager::Instance().Save()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveFiveScenesOfThirtyActors)->Unit(benchmark::kMillisecond);

// The same bytes written whole, file by file: what any save must pay.
void BM_SaveFiveScenesOfThirtyActorsRaw(benchmark::State& state) {
    OpenProject open;
    const std::string root = *PathHelper::currentRootPath();
    std::vector<std::pair<fs::path, std::vector<uint8_t>>> files;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.emplace_back(entry.path(), *engine::ReadFile(entry.path()));
    }
    files.emplace_back(PathHelper::ProjectPreviewPath(),
                       *engine::ReadFile(PathHelper::ProjectPreviewPath()));
    for (auto _ : state) {
        for (const auto& [path, bytes] : files) engine::WriteFileAtomically(path, bytes);
    }
}
BENCHMARK(BM_SaveFiveScenesOfThirtyActorsRaw)->Unit(benchmark::kMillisecond);

void BM_StartUpToTheListPage(benchmark::State& state) {
    TempFolder data;
    {
        engine::Engine seed;
        engine::Log::SetConsoleOutput(false);
        engine::Paths::SetDataDir(data.path);
        SeedDataFolder();
    }
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        engine::Log::SetConsoleOutput(false);
        engine::Paths::SetDataDir(data.path);
        engine::Screen::SetResolution(1024, 768);
        app::RegisterScenes();
        engine->scenes().LoadSceneAsync(SceneManager::START);
        int frames = 0;
        while (!PageShowsItsTiles() && frames++ < 200) engine->Frame(kFrame);
        engine->Frame(kFrame);  // the first frame that shows the page
        if (!PageShowsItsTiles()) state.SkipWithError("the list page never showed");
        state.PauseTiming();  // the engine's end is not the start's
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheListPage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
