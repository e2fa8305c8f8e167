// The seed packages the app ships: they unpack into the data folder and every
// file in them reads with the app's own readers.
#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "model/projects/date_time.h"
#include "model/projects/guid_text.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/texture_tool.h"
#include "projects/zip_tool.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;

// Returns a value, so it cannot use ASSERT_TRUE; a package that cannot be read is recorded as a
// failure with its name, and the caller goes on with empty bytes.
std::vector<uint8_t> Package(const std::string& relative) {
    auto bytes = engine::ReadFile(fs::path(STORYSTAGE_ASSETS_DIR) / "StreamingAssets" / relative);
    EXPECT_TRUE(bytes) << relative;
    return bytes.value_or(std::vector<uint8_t>{});
}

TEST(PackagedProjects, TheDefaultProjectsUnpackIntoTheDataFolderAndRead) {
    engine::test::Harness h;
    fixtures::DataFolder data;
    ASSERT_TRUE(ZipTool::Unpack(Package("TemplateProjects/DefaultProjects.zip"),
                                ZipTool::FolderOf(PathHelper::DataPath())));
    // The list and the Projects folder lie side by side in the data folder, so one unpacking has
    // to deliver both.
    auto list = projects::LoadProjectList(PathHelper::ProjectPreviewPath());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->ToList().size(), 2u);
    for (const auto& entry : list->ToList()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(projects::IsGuidText(entry.id));
        EXPECT_TRUE(projects::ParseDateTime(entry.createTime));
        EXPECT_TRUE(projects::ParseDateTime(entry.lastEditedTime));
        // The id serves three times: as the folder, as the file's name and as the id inside the
        // file, which is compared below.
        auto info =
            projects::LoadProjectFile(PathHelper::ProjectPath(entry.id) + entry.id + ".qup");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->id, entry.id);
        EXPECT_EQ(info->version, entry.version);
        ASSERT_FALSE(info->scenesInfo.empty());
        // Icons are stored relative to the projects' root and named after the default scene, which
        // is why the next check puts ProjectRootPath in front.
        EXPECT_EQ(entry.icon, entry.id + "/ProjectsIcon/" + info->defaultSceneID + ".png");
        EXPECT_TRUE(TextureTool::LoadTexture(PathHelper::ProjectRootPath() + entry.icon, {0, 0}));
        EXPECT_GE(info->materialLib.actors.size(), 2u);  // the two built-in characters
    }
    // Catches a reader that gave a result but still logged something on the way.
    EXPECT_TRUE(h.log().empty());
}

TEST(PackagedProjects, TheUserDataSeedHoldsTheRecordAtItsTop) {
    engine::test::Harness h;
    fixtures::DataFolder data;
    ASSERT_TRUE(ZipTool::Unpack(Package("UserData/UserData.zip"), PathHelper::UserDataPath()));
    // A zip that wrapped its content in a folder would unpack without error and fail here.
    EXPECT_TRUE(fs::is_regular_file(PathHelper::UserDataPath() + "UserData.json"));
}

}  // namespace
