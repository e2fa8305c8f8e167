/*
 * Round-trips a small picture through a PNG on disk and checks the two ways a load can fail: a
 * missing file gives null with an empty log, while undecodable bytes give null and an error naming
 * the file.
 */
#include "projects/texture_tool.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "tests/fixtures/temp_dir.h"

namespace {

TEST(TextureTool, APictureSavedAsPngLoadsBackPixelForPixel) {
    fixtures::TempDir dir;
    engine::Texture2D picture(3, 2);
    picture.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    picture.SetPixel(2, 1, {0, 0, 255, 128});  // top right, half transparent
    const std::string path = (dir.path() / "icon.png").string();
    ASSERT_TRUE(TextureTool::SaveTexture(picture, path));
    ASSERT_TRUE(TextureTool::SaveTexture(picture, path));  // replaces the file
    // The 64 by 64 passed here does not shape the result; the loaded picture is 3 by 2. Its name
    // is the file name without the extension.
    auto loaded = TextureTool::LoadTexture(path, {64, 64});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);  // the picture's own size
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), picture.pixels());
    EXPECT_EQ(loaded->name, "icon");
}

TEST(TextureTool, AMissingFileIsNothingAndADamagedOneIsLogged) {
    engine::test::Harness h;
    fixtures::TempDir dir;
    EXPECT_EQ(TextureTool::LoadTexture((dir.path() / "none.png").string(), {1, 1}), nullptr);
    // Checked before the damaged file is loaded, as that load writes to the same log.
    EXPECT_TRUE(h.log().empty());
    const auto bad = dir.Write("bad.png", "not a picture");
    EXPECT_EQ(TextureTool::LoadTexture(bad.string(), {1, 1}), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "bad.png"));
}

}  // namespace
