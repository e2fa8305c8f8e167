/*
 * Checks the text of the paths PathHelper composes and what composing them does on disk, with a
 * temporary folder as the app's data folder. Paths outside a project depend on that folder alone;
 * those inside one start from currentRootPath, which the tests set by hand. A refused name or root
 * shows as an UnsafePathError, and snapshots of the folder tree show that a refused name created
 * nothing. The last test covers projects::ProjectIconPath, which answers a bad entry with an empty
 * optional instead of an exception.
 */
#include "projects/path_helper.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/harness.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;
using projects::UnsafePathError;

class PathHelperTest : public ::testing::Test {
  protected:
    // Ends in a slash, while most parts are added with a leading one, so expected paths hold a
    // double slash, as in .../Data//Projects/p1/. The file system reads it as one, but the tests
    // compare text, so a tidied path in PathHelper would fail them.
    std::string Data() const { return data.path().string() + "/Data/"; }
    engine::test::Harness h;
    fixtures::DataFolder data;
};

TEST_F(PathHelperTest, ComposesEveryPathAndCreatesTheFoldersItShould) {
    // path is a function so that it runs in the loop and not while the table is built. creates
    // tells whether the call must leave a folder behind.
    struct Case {
        const char* what;
        std::function<std::string()> path;
        std::string expected;
        bool creates;
    };
    const std::string d = Data();
    // ProjectPreviewPath is used with and without a scene id, so it needs a lambda even where it
    // takes no argument. Note that ProjectPath makes its folder, while TemplateProjectPath and
    // NewbieLessonProjectPath only name theirs.
    const Case cases[] = {
        {"DataPath", PathHelper::DataPath, d, true},
        {"ProjectPreviewPath", [] { return PathHelper::ProjectPreviewPath(); },
         d + "project_list.json", false},
        {"ProjectRootPath", PathHelper::ProjectRootPath, d + "/Projects/", true},
        {"ProjectPath", [] { return PathHelper::ProjectPath("p1"); }, d + "/Projects/p1/", true},
        {"TempProjectPath", PathHelper::TempProjectPath, d + "/TempProject/", true},
        {"TemplateProjectRootPath", PathHelper::TemplateProjectRootPath, d + "/TemplateProjects/",
         true},
        {"TemplateProjectPath", [] { return PathHelper::TemplateProjectPath("t1"); },
         d + "/TemplateProjects/t1/", false},
        {"NewbieLessonProjectRootPath", PathHelper::NewbieLessonProjectRootPath,
         d + "/NewbieLessonProjects/", true},
        {"NewbieLessonProjectPath", [] { return PathHelper::NewbieLessonProjectPath("l1"); },
         d + "/NewbieLessonProjects/l1/", false},
        {"NewbieLessonVoicePath", [] { return PathHelper::NewbieLessonVoicePath("l1", "goTo"); },
         d + "/NewbieLessonProjects/l1/Guide/Audio/goTo.wav", false},
        {"InteractiveLessonPath", PathHelper::InteractiveLessonPath, d + "/InteractiveLessons/",
         true},
        {"InteractiveLessonConfigPath", PathHelper::InteractiveLessonConfigPath,
         d + "/InteractiveLessonConfig/", true},
        {"DressUpConfigPath", PathHelper::DressUpConfigPath, d + "/DressUpConfig/", true},
        {"UserDataPath", PathHelper::UserDataPath, d + "/UserData/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.path();
        EXPECT_EQ(path, c.expected);
        EXPECT_EQ(fs::is_directory(path), c.creates);
    }
    // The loop's is_directory check would also pass if the call had made a file, so the list is
    // looked for by itself.
    EXPECT_FALSE(fs::exists(d + "project_list.json"));
}

TEST_F(PathHelperTest, PathsInsideTheOpenProjectFollowItsFolder) {
    PathHelper::currentRootPath() = PathHelper::ProjectPath("p1");
    const std::string root = Data() + "/Projects/p1/";
    EXPECT_EQ(PathHelper::ProjectPreviewPath("s1"), root + "/ProjectsIcon/s1.png");
    EXPECT_EQ(PathHelper::ActorPreviewPath("c1"), root + "/ActorsIcon/c1.png");
    EXPECT_EQ(PathHelper::AudioPath(), root + "/Audio/");
    // AudioPath only names its folder; ActorsIconPath below makes its own.
    EXPECT_FALSE(fs::exists(root + "/Audio/"));
    EXPECT_EQ(PathHelper::ActorsIconPath(), root + "/ActorsIcon/");
    EXPECT_TRUE(fs::is_directory(root + "/ActorsIcon/"));
}

TEST_F(PathHelperTest, WithoutAnOpenProjectItsPathsAreRefused) {
    EXPECT_THROW(PathHelper::AudioPath(), UnsafePathError);
    EXPECT_THROW(PathHelper::ProjectPreviewPath("s1"), UnsafePathError);
    EXPECT_THROW(PathHelper::ActorsIconPath(), UnsafePathError);
}

TEST_F(PathHelperTest, NamesFromFilesThatAreNotPlainNamesNeverTouchTheDisk) {
    PathHelper::currentRootPath() = PathHelper::ProjectPath("p1");
    // Taken after ProjectPath, which has just made the folder of p1; taken earlier, the comparison
    // at the end would fail.
    const auto before = data.Tree();
    // The last name needs its explicit length of 3: without it the string would end at the zero
    // byte and become "a", a plain name. The backslash is refused although Linux allows it in file
    // names.
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../../escape", "a/b", "/etc", "a\\b", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PathHelper::ProjectPath(name), UnsafePathError);
        EXPECT_THROW(PathHelper::TemplateProjectPath(name), UnsafePathError);
        EXPECT_THROW(PathHelper::NewbieLessonProjectPath(name), UnsafePathError);
        EXPECT_THROW(PathHelper::NewbieLessonVoicePath("l1", name), UnsafePathError);
        EXPECT_THROW(PathHelper::ProjectPreviewPath(name), UnsafePathError);
        EXPECT_THROW(PathHelper::ActorPreviewPath(name), UnsafePathError);
    }
    EXPECT_EQ(data.Tree(), before);
}

TEST_F(PathHelperTest, AFolderLinkedOutOfTheDataFolderIsRefused) {
    fixtures::TempDir elsewhere;
    fs::create_directories(Data() + "Projects");
    fs::create_symlink(elsewhere.path(), Data() + "Projects/linked");
    // "linked" is a plain name, so the refusal has to come from where the link leads.
    EXPECT_THROW(PathHelper::ProjectPath("linked"), UnsafePathError);
    // Setting the root by hand goes around the check in ProjectPath, so AudioPath has to check the
    // root itself. /tmp/ is refused as well, though it is an ordinary existing folder.
    PathHelper::currentRootPath() = Data() + "/Projects/linked/";
    EXPECT_THROW(PathHelper::AudioPath(), UnsafePathError);
    PathHelper::currentRootPath() = "/tmp/";
    EXPECT_THROW(PathHelper::AudioPath(), UnsafePathError);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(PathHelperTest, AListEntrysIconIsAFileOnlyInTheFormTheStoreWrites) {
    struct Case {
        const char* id;
        const char* icon;
        bool file;
    };
    const Case cases[] = {
        {"p1", "p1/ProjectsIcon/s1.png", true},
        {"p1", "p2/ProjectsIcon/s1.png", false},
        {"p1", "p1/ProjectsIcon/.png", false},
        {"p1", "p1/ProjectsIcon/../../../secret.png", false},
        {"p1", "p1/ProjectsIcon/a/b.png", false},
        {"p1", "p1/ProjectsIcon/s1.jpg", false},
        {"..", "../ProjectsIcon/s1.png", false},
        {"p1", "/etc/ProjectsIcon/s1.png", false},
        {"p1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        Zorvat::Def::QupPreviewInfo entry;
        entry.id = c.id;
        entry.icon = c.icon;
        // Accepted is the entry's own id, then /ProjectsIcon/, a plain name and .png. An icon in
        // another project's folder fails even though its form is right, and a matching id does not
        // help when the id itself is "..".
        const auto file = projects::ProjectIconPath(entry);
        EXPECT_EQ(file.has_value(), c.file);
        if (file) {
            EXPECT_EQ(*file, Data() + "/Projects/" + c.icon);
        }
    }
}

}  // namespace
