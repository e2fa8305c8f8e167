/*
 * Runs InitData against a fresh data folder and watches its callback, which comes on a later frame
 * for an empty folder, before the call returns for a filled one, and not at all when the package
 * is missing.
 */
#include "dressup/actor_dress_up_manager.h"

#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "tests/fixtures/real_time.h"
#include "tests/fixtures/temp_dir.h"

namespace {

class ActorDressUpManagerTest : public ::testing::Test {
  protected:
    ActorDressUpManagerTest() {
        engine::Paths::SetDataDir(data.path());
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
    }
    // Members outlive the destructor's body, so the shared path is reset while the folder still
    // exists.
    ~ActorDressUpManagerTest() override { engine::Paths::SetDataDir({}); }

    fixtures::TempDir data;
    engine::test::Harness h;
};

TEST_F(ActorDressUpManagerTest, SeedsAnEmptyFolderOnALaterFrameAndAFilledOneAtOnce) {
    int finished = 0;
    ActorDressUpManager::GetInstance()->InitData([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return finished == 1; }));
    const auto states = engine::ReadTextFile(PathHelper::DressUpConfigPath() + "/ItemState.json");
    ASSERT_TRUE(states);
    EXPECT_NE(states->find(R"({"id":"HAIR_DEFAULT"})"), std::string::npos);

    // The first call left its files in the folder, so this one reports back inside the call:
    // finished goes from 1 to 2 with no frame run in between.
    ActorDressUpManager::GetInstance()->InitData([&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(ActorDressUpManagerTest, AMissingPackageIsLoggedAndNeverFinishes) {
    fixtures::TempDir assets;
    engine::Paths::SetAssetsDir(assets.path());
    int finished = 0;
    ActorDressUpManager::GetInstance()->InitData([&] { ++finished; });
    fixtures::RunFramesUntil(
        h, [&] { return h.LogContains(engine::LogLevel::Error, "not found"); }, 2000);
    engine::Paths::SetAssetsDir({});
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "not found"));
}

}  // namespace
