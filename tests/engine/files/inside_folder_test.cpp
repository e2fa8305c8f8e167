/*
 * Asks PathInsideFolder about paths in a real folder tree with symbolic links, so the answers rest
 * on where the links lead and not on how a path is spelled. The fixture builds the tree on disk
 * before each test, and the tests pass its root with a relative path. An empty result is a
 * refusal; otherwise the value is the path with its links followed.
 */
#include "engine/files/inside_folder.h"

#include <gtest/gtest.h>

#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PathInsideFolder;

// A folder "root" with a sibling "outside", and links of every kind inside root.
class PathInsideFolderTest : public ::testing::Test {
  protected:
    PathInsideFolderTest() {
        dir.Write("root/a/file.txt", "in");
        dir.Write("outside/secret.txt", "out");
        fs::create_symlink(dir.path() / "outside", root() / "away");              // absolute, out
        fs::create_symlink("../outside/secret.txt", root() / "relAway");          // relative, out
        fs::create_symlink(dir.path() / "outside/new.txt", root() / "dangling");  // no target yet
        fs::create_symlink("a", root() / "alias");                                // stays inside
        fs::create_symlink("loop2", root() / "loop1");
        fs::create_symlink("loop1", root() / "loop2");
        // alias is root/a, so the first ".." is root and the second the folder above it: climb
        // ends in outside.
        fs::create_symlink("alias/../../outside", root() / "climb");  // ".." after a link
    }
    fs::path root() const { return dir.path() / "root"; }

    fixtures::TempDir dir;
};

TEST_F(PathInsideFolderTest, FollowsLinksBeforeDecidingWhetherAPathStaysInside) {
    struct Case {
        const char* relative;
        bool inside;
    };
    // The empty path names root itself, and a file still to be written counts as inside. An
    // absolute path would replace the folder if the two were joined, and loop1 has no end to
    // decide by.
    const Case cases[] = {
        {"a/file.txt", true},
        {"a/../a/./file.txt", true},
        {"", true},
        {"not/yet/written.txt", true},
        {"alias/file.txt", true},
        {"../outside/secret.txt", false},
        {"a/../../outside", false},
        {"/etc/passwd", false},
        {"away", false},
        {"away/secret.txt", false},
        {"relAway", false},
        {"dangling", false},
        {"loop1", false},
        {"climb/secret.txt", false},
        {"alias/../a/file.txt", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(PathInsideFolder(root(), c.relative).has_value(), c.inside);
    }
}

TEST_F(PathInsideFolderTest, AnswersWhereTheLinksLead) {
    auto resolved = PathInsideFolder(root(), "alias/file.txt");
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(fs::equivalent(*resolved, root() / "a/file.txt"));
    EXPECT_EQ(resolved->filename(), "file.txt");
    EXPECT_EQ(resolved->parent_path().filename(), "a");
}

TEST_F(PathInsideFolderTest, AFolderReachedThroughALinkHoldsWhatLiesInIt) {
    // The folder's own link has to be followed too: a resolved file lies under root, which does
    // not begin with rootLink.
    fs::create_symlink(root(), dir.path() / "rootLink");
    EXPECT_TRUE(PathInsideFolder(dir.path() / "rootLink", "a/file.txt"));
    EXPECT_FALSE(PathInsideFolder(dir.path() / "rootLink", "away"));
}

}  // namespace
