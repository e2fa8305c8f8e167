#pragma once
// The project store on a fresh data folder with the packaged default projects
// and the empty template unpacked, in a creation scene whose controller is the
// contract's double (scenes from the scene template, previews from the open
// project's files, a stage to take previews of).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/files/file_util.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "projects/scene_preview_files.h"
#include "projects/zip_tool.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"
#include "tests/projects/data_folder.h"

namespace store_testing {

inline const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
inline const std::string kBeach = "7e8f9a0b-1c2d-4e3f-8a4b-5c6d7e8f9a0b";
inline const std::string kEmptyTemplate = "e12077b2-3431-4f6a-9138-468b512b5166";

inline std::vector<uint8_t> Package(const std::string& relative) {
    auto bytes = engine::ReadFile(std::filesystem::path(STORYSTAGE_ASSETS_DIR) /
                                  "StreamingAssets/TemplateProjects" / relative);
    EXPECT_TRUE(bytes) << relative;
    return bytes.value_or(std::vector<uint8_t>{});
}

// Every file below folder with its bytes, to show that nothing changed.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        files[name] =
            entry.is_regular_file() ? engine::ReadTextFile(entry.path()).value_or("?") : "<folder>";
    }
    return files;
}

class StoreFixture : public ::testing::Test {
  public:
    StoreFixture() {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        engine::Screen::SetResolution(64, 48);
        stage_testing::SetUpStage();
        RegisterSceneTemplate();
        RegisterTerrainTemplates();
        EXPECT_TRUE(ZipTool::Unpack(Package("DefaultProjects.zip"),
                                    ZipTool::FolderOf(PathHelper::DataPath())));
        EXPECT_TRUE(ZipTool::Unpack(Package(kEmptyTemplate + ".zip"),
                                    PathHelper::TemplateProjectRootPath()));
        OpenCreationScreen();
    }

    // A controller as the creation screen makes one on each visit.
    void OpenCreationScreen() {
        controller.reset();
        controller.emplace();
        controller->stageLayout = StageLayout{1.0f, {24, 40}, {24, 20}, {16, 0}};
        controller->previewStore = std::make_shared<ScenePreviewFiles>(nullptr);
        controller->projectStatus = ProjectStatus::EDITING;
    }

    Zorvat::Common::QupManager& store() { return Zorvat::Common::QupManager::Instance(); }
    const Zorvat::Def::QupPreviewInfo* Entry(const std::string& id) {
        return store().previewHandler.Find(id);
    }
    std::filesystem::path Data() const { return data.path() / "Data"; }
    std::filesystem::path ProjectFile(const std::string& id) const {
        return Data() / "Projects" / id / (id + ".qup");
    }

    std::string Log() const { return h.LogText(); }

    engine::test::Harness h;
    fixtures::DataFolder data;
    std::optional<stage_testing::FakeGameController> controller;
};

}  // namespace store_testing
