// Icons of dressed characters: the one the dress-up room saved reads back as a
// sprite of the whole picture; a character without one, a name that is no
// plain file name, and no open project give none.
#include "projects/dress_icon_files.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"
#include "tests/projects/data_folder.h"

namespace {

class DressIconFilesTest : public ::testing::Test {
  protected:
    DressIconFilesTest() { PathHelper::currentRootPath() = PathHelper::ProjectPath("p1"); }
    ~DressIconFilesTest() override { PathHelper::currentRootPath().reset(); }

    engine::test::Harness h;
    fixtures::DataFolder data;
};

TEST_F(DressIconFilesTest, ASavedIconIsTheWholePicture) {
    engine::Texture2D picture(6, 4);
    picture.SetPixel(5, 3, {10, 200, 30, 255});
    ASSERT_TRUE(TextureTool::SaveTexture(picture, PathHelper::ActorsIconPath() + "Pelko 2.png"));
    auto icon = LoadDressIcon("Pelko 2", {96, 96});
    ASSERT_TRUE(icon && icon->texture);
    EXPECT_EQ(icon->texture->pixels(), picture.pixels());
    EXPECT_EQ(icon->rect.width, 6.0f);
    EXPECT_EQ(icon->rect.height, 4.0f);
    EXPECT_EQ(LoadDressIcon("Pelko 3", {96, 96}), nullptr);  // never saved
    EXPECT_TRUE(h.log().empty());
}

TEST_F(DressIconFilesTest, NamesThatAreNoPlainFileNamesAndNoProjectGiveNone) {
    for (const char* name : {"..", "../p2/ActorsIcon/Pelko", "a/b", ""}) {
        EXPECT_EQ(LoadDressIcon(name, {96, 96}), nullptr) << name;
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "is not read")) << name;
    }
    PathHelper::currentRootPath().reset();
    EXPECT_EQ(LoadDressIcon("Pelko", {96, 96}), nullptr);
}

}  // namespace
