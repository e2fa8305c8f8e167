#include <gtest/gtest.h>

#include "app/app.h"
#include "engine/testing/harness.h"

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
