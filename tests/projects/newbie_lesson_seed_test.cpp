// Seeding the beginner-lesson projects from the packaged assets, once.
#include "projects/newbie_lesson_seed.h"

#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "tests/fixtures/real_time.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;

// Any package that holds one folder serves as the lessons' package.
const std::string kLesson = "e12077b2-3431-4f6a-9138-468b512b5166";

class NewbieLessonSeedTest : public ::testing::Test {
  protected:
    // Points the assets folder at an empty temporary one, so that each test decides through
    // Package what the seeding finds there.
    NewbieLessonSeedTest() {
        engine::Paths::SetAssetsDir(assets.path());
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
    }
    // The list file is written in both cases and only the zip depends on withLessons, so
    // Package(false) leaves a package that is half there. A failed ASSERT_TRUE returns from this
    // function only; the calling test goes on.
    void Package(bool withLessons) {
        assets.Write("StreamingAssets/NewbieLessonProjects/newbieLessonProject_list.json",
                     R"({"target":[]})");
        if (!withLessons) return;
        auto zip = engine::ReadFile(fs::path(STORYSTAGE_ASSETS_DIR) /
                                    "StreamingAssets/TemplateProjects" / (kLesson + ".zip"));
        ASSERT_TRUE(zip);
        ASSERT_TRUE(engine::WriteFileAtomically(
            assets.path() / "StreamingAssets/NewbieLessonProjects/Lessons.zip", *zip));
    }

    std::string Log() const { return h.LogText(); }

    engine::test::Harness h;
    fixtures::DataFolder data;
    fixtures::TempDir assets;
    // A count rather than a flag, so that a second finish can be told from the first.
    int finished = 0;
    std::function<void()> onFinish = [this] { ++finished; };
};

TEST_F(NewbieLessonSeedTest, TheFirstCallSeedsTheLessonsAndLaterCallsFinishAtOnce) {
    Package(true);
    InitQUPData(onFinish);
    // Nothing may finish inside the first call; the work is done in the frames run below.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return finished == 1; })) << Log();
    const std::string root = PathHelper::NewbieLessonProjectRootPath();
    EXPECT_TRUE(fs::exists(root + kLesson + "/" + kLesson + ".qup"));
    EXPECT_EQ(engine::ReadTextFile(root + "newbieLessonProject_list.json"), R"({"target":[]})");

    // With the source changed, a second copy would show as "changed" in the data folder.
    assets.Write("StreamingAssets/NewbieLessonProjects/newbieLessonProject_list.json", "changed");
    InitQUPData(onFinish);
    // The count goes from 1 to 2 with no frame run since the call.
    EXPECT_EQ(finished, 2);  // at once, reading nothing
    h.Frames(5);
    EXPECT_EQ(engine::ReadTextFile(root + "newbieLessonProject_list.json"), R"({"target":[]})");
}

TEST_F(NewbieLessonSeedTest, AMissingPackageNeverFinishesAndIsTriedAgainNextTime) {
    Package(false);
    InitQUPData(onFinish);
    ASSERT_TRUE(fixtures::RunFramesUntil(
        h, [&] { return h.LogContains(engine::LogLevel::Error, "Lessons.zip"); }));
    // The logged error alone would not rule out a late finish, so a few more frames give one time
    // to appear.
    h.Frames(5);
    EXPECT_EQ(finished, 0);

    // The failed attempt must not count as done: with the zip now in place, the same call seeds
    // and the count goes from 0 to 1.
    Package(true);
    InitQUPData(onFinish);
    EXPECT_TRUE(fixtures::RunFramesUntil(h, [&] { return finished == 1; }));
}

}  // namespace
