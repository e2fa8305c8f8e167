#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/temp_dir.h"

TEST(StartupTest, StartHandsOverToTheLobbyWhichPlaysItsMusic) {
    engine::test::Harness h;
    app::RegisterScenes();
    auto op = engine::Scenes().LoadSceneAsync("Start");
    ASSERT_TRUE(op);
    ASSERT_TRUE(h.RunUntil([] {
        auto* scene = engine::Scenes().GetActiveScene();
        return scene && scene->name() == "Lobby";
    }));
    h.Frame();
    EXPECT_TRUE(h.LogContains("Lobby music 1001"));
}

TEST(StartupTest, ClearsTheTemporaryFilesOfUnfinishedSavesAndNothingElse) {
    fixtures::TempDir data;
    const std::string mark(engine::kTemporaryFileMark);
    const std::vector<std::string> leftovers = {
        ".project_list.json" + mark + "a1B2c3",
        "Projects/p1/.p1.qup" + mark + "Zz09xY",
    };
    const std::vector<std::string> kept = {
        "project_list.json",       "Projects/p1/p1.qup",    ".hidden",
        "notes" + mark + "a1B2c3", ".short" + mark + "abc", "Projects/p1/.p1.qup.tmp",
    };
    for (auto& name : leftovers) data.Write(name, "half");
    for (auto& name : kept) data.Write(name, "whole");

    app::Options options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = data.path().string();
    EXPECT_EQ(app::Run(options), 0);
    engine::Paths::SetDataDir({});

    for (auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(data.path() / name)) << name;
    for (auto& name : kept) EXPECT_TRUE(std::filesystem::exists(data.path() / name)) << name;
}
