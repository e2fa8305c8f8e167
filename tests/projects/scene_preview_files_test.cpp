// Scene previews on disk: a preview written where the project store writes it
// reads back; a missing one is none; a damaged one is none with the file named
// in the log and left as it was; a scene id from a damaged project file never
// becomes a path.
#include "projects/scene_preview_files.h"

#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"
#include "tests/projects/data_folder.h"

namespace {

class ScenePreviewFilesTest : public ::testing::Test {
  protected:
    ScenePreviewFilesTest() { PathHelper::currentRootPath() = PathHelper::ProjectPath("p1"); }

    engine::test::Harness h;
    fixtures::DataFolder data;
    ScenePreviewFiles previews{[] { return glm::vec2(160, 90); }};
};

TEST_F(ScenePreviewFilesTest, AWrittenPreviewReadsBackPixelForPixel) {
    engine::Texture2D picture(4, 3);
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    picture.SetPixel(3, 2, {0, 128, 255, 255});
    PathHelper::CheckOrCreatePath(PathHelper::currentRootPath().value() + "/ProjectsIcon/");
    ASSERT_TRUE(TextureTool::SaveTexture(picture, PathHelper::ProjectPreviewPath("scene-1")));
    auto loaded = previews.LoadPreview("scene-1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->pixels(), picture.pixels());
    EXPECT_EQ(previews.LoadPreview("scene-2"), nullptr);  // never saved
    EXPECT_TRUE(h.log().empty());
}

TEST_F(ScenePreviewFilesTest, ADamagedPreviewIsNoneAndStaysOnDiskAsItWas) {
    PathHelper::CheckOrCreatePath(PathHelper::currentRootPath().value() + "/ProjectsIcon/");
    const std::string path = PathHelper::ProjectPreviewPath("scene-1");
    const std::string damaged = "\x89PNG\r\n\x1a\n cut short";
    ASSERT_TRUE(engine::WriteFileAtomically(path, damaged));
    EXPECT_EQ(previews.LoadPreview("scene-1"), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "scene-1.png"));
    EXPECT_EQ(engine::ReadTextFile(path), damaged);
}

TEST_F(ScenePreviewFilesTest, SceneIdsThatAreNoPlainNamesAreRefused) {
    for (const char* id : {"..", "../p2/ProjectsIcon/scene-1", "a/b", ""}) {
        EXPECT_EQ(previews.LoadPreview(id), nullptr) << id;
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "is not read")) << id;
    }
}

}  // namespace
