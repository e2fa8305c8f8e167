// Whole-file writes: a reader never sees a file half rewritten.
#include "engine/files/file_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "tests/fixtures/temp_dir.h"

namespace {

TEST(AtomicWriteTest, TheOldFileStaysWholeUntilTheNewOneReplacesIt) {
    // A second name for the old file keeps its contents: a write in place
    // would change them under that name too, and a writer killed half-way
    // would leave them cut.
    fixtures::TempDir dir;
    const auto file = dir.path() / "project.json";
    const auto old = dir.path() / "old-link";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("the first version")));
    std::filesystem::create_hard_link(file, old);

    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("second")));
    EXPECT_EQ(engine::ReadTextFile(file), "second");
    EXPECT_EQ(engine::ReadTextFile(old), "the first version");
    EXPECT_FALSE(std::filesystem::equivalent(file, old));
}

}  // namespace
