/*
 * Drives the user record through a first start, a save, a reload and a damaged file, all against a
 * data folder on disk. The fixture loads a scene and clears the manager's record, so a test begins
 * with nothing loaded. InitData reports through a callback in a later frame, so tests that expect
 * it to finish run frames until their counter moves, while the results of Save and LoadLocalData
 * are checked straight after the call.
 */
#include "projects/user_manager.h"

#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "model/projects/json_fields.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "tests/fixtures/real_time.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;

class UserManagerTest : public ::testing::Test {
  protected:
    UserManagerTest() {
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
        manager = UserManager::GetInstance();
        // The manager is fetched, not created here, so the reset makes the record null whatever
        // state it arrives in.
        manager->userData.reset();
    }
    fs::path File() const { return PathHelper::UserDataPath() + "UserData.json"; }

    // Declaration order matters: the constructor body runs after both of these members exist, and
    // the data folder is torn down before the harness.
    engine::test::Harness h;
    fixtures::DataFolder data;
    UserManager* manager = nullptr;
};

TEST_F(UserManagerTest, TheFirstStartSeedsThePackagedRecordThenLoadsIt) {
    int finished = 0;
    manager->InitData([&] { ++finished; });
    // InitData returns before its callback has run. A counter, unlike a flag, would also show a
    // second call.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(manager->userData);
    EXPECT_EQ(manager->userData->userID, std::nullopt);
    // The seeded record has no user id but does have a lesson list, an empty one; absent and empty
    // are different states.
    ASSERT_TRUE(manager->userData->newbieLesson);
    EXPECT_TRUE(manager->userData->newbieLesson->empty());
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(UserManagerTest, AFolderHoldingAnyFileIsNotSeededAgain) {
    // One unrelated file is enough for the folder to count as seeded. With no UserData.json to
    // read, InitData throws from the call itself and the callback stays unused.
    data.Write("Data/UserData/other.txt", "x");
    int finished = 0;
    EXPECT_THROW(manager->InitData([&] { ++finished; }), std::runtime_error);
    // The predicate stays false, so this runs to its limit and gives late seeding or a late
    // callback time to show.
    fixtures::RunFramesUntil(
        h, [] { return false; }, 50);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(finished, 0);
}

TEST_F(UserManagerTest, WritesAbsentValuesAsNullAndTheSameTextOnEverySave) {
    PackageData package;
    package.packageId = "newbie";
    package.currentLessonId = "lesson-1";
    package.currentLessonProgress = 2;
    manager->userData = std::make_shared<UserData>();
    manager->userData->userID = "u1";
    manager->userData->newbieLesson = std::vector<PackageData>{package};
    ASSERT_TRUE(manager->Save());
    const auto first = engine::ReadTextFile(File());
    // The whole text is compared, so key order counts too. packageState was left unset above and
    // comes out as 0, while unset optional values come out as null.
    EXPECT_EQ(
        first,
        R"({"userID":"u1","nickName":null,"gender":null,"interactiveLesson":null,)"
        R"("newbieLesson":[{"packageId":"newbie","packageState":0,)"
        R"("currentLessonId":"lesson-1","currentLessonProgress":2,"lessonsCompleted":null}]})");
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(engine::ReadTextFile(File()), first);

    // Copies the record itself, not the shared pointer, so the comparison still has the old values
    // after the reload.
    const auto saved = *manager->userData;
    manager->LoadLocalData();
    EXPECT_EQ(*manager->userData, saved);
}

TEST_F(UserManagerTest, ADamagedFileIsSetAsideAndTheNextStartSeedsAfresh) {
    // A string stands where packageState needs a number; the logged error gives the path to it,
    // list index included.
    data.Write("Data/UserData/UserData.json", R"({"newbieLesson":[{"packageState":"x"}]})");
    EXPECT_THROW(manager->LoadLocalData(), projects::FormatError);
    EXPECT_FALSE(manager->userData);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "newbieLesson[0].packageState"));
    EXPECT_FALSE(manager->Save());  // nothing loaded: nothing written over

    int finished = 0;
    manager->InitData([&] { ++finished; });
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return finished > 0; }));
    // Adds up booleans, so kept is the number of files with a set-aside name. One means the
    // damaged file survived the new seeding, which it did not block as other.txt does above.
    int kept = 0;
    for (auto& e : fs::directory_iterator(PathHelper::UserDataPath()))
        kept += projects::IsSetAsideName(e.path().filename().string());
    EXPECT_EQ(kept, 1);
}

}  // namespace
