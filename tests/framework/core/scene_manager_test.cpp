/*
 * Checks how SceneManager reports a scene switch through onProgress and onSceneLoadDone. LoadScene
 * only starts the switch; the frames the harness then runs complete it. A normal switch ends the
 * old scene's manager, yet its callbacks must still be called, while an additive one keeps the
 * manager. The callbacks write to fixture vectors that are destroyed after the engine.
 */
#include "framework/core/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"

namespace {

using Zorvat::Common::SceneManager;

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        for (const char* name :
             {SceneManager::START, SceneManager::LOBBY, SceneManager::IDE, SceneManager::DRESS_UP})
            h.engine().scenes().Register(name, [](engine::Scene&) {});
        h.LoadScene(SceneManager::LOBBY);
    }
    std::string ActiveScene() { return h.engine().scenes().GetActiveScene()->name(); }

    // Written by the callbacks, which may outlive every scene object.
    std::vector<std::string> doneIn;
    std::vector<float> progress;
    engine::test::Harness h;
};

TEST_F(SceneManagerTest, ASwitchCallsItsDoneCallbackOnceInTheNewScene) {
    engine::Ref<SceneManager> lobbyManager = SceneManager::GetInstance();
    lobbyManager->onSceneLoadDone = [this] {
        doneIn.push_back(ActiveScene());
        // By now GetInstance() gives the new scene's manager, so this clears the callback there
        // and not on the lobby's.
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;  // as the app's callbacks do
    };
    lobbyManager->LoadScene(SceneManager::IDE);
    EXPECT_TRUE(doneIn.empty());  // never inside LoadScene
    ASSERT_TRUE(h.RunUntil([&] { return !doneIn.empty(); }, 10));
    // Extra frames would reveal a second call of the callback.
    h.Frames(5);

    EXPECT_EQ(doneIn, (std::vector<std::string>{"IDE"}));
    EXPECT_FALSE(lobbyManager);  // ended with the lobby
    auto* ideManager = SceneManager::GetInstance();
    EXPECT_FALSE(ideManager->onSceneLoadDone);
}

// Both callbacks are set after LoadScene, which works because the manager lives on until later
// frames run. Progress must never fall and must end on exactly 1.0.
TEST_F(SceneManagerTest, TheCallbacksAsTheyStoodWhenTheManagerWentAreCalled) {
    auto* manager = SceneManager::GetInstance();
    manager->LoadScene(SceneManager::DRESS_UP);
    // Set after the start, as long as the old scene still lives.
    manager->onProgress = [this](float p) { progress.push_back(p); };
    manager->onSceneLoadDone = [this] { doneIn.push_back(ActiveScene()); };
    ASSERT_TRUE(h.RunUntil([&] { return !doneIn.empty(); }, 10));
    EXPECT_EQ(doneIn, (std::vector<std::string>{"DressUp"}));
    ASSERT_GE(progress.size(), 2u);
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// The callback is looked up when the load finishes, not when it starts, so the one replaced after
// a frame is not called.
TEST_F(SceneManagerTest, AnAdditiveSwitchKeepsTheManagerAndUsesItsCurrentCallbacks) {
    auto* manager = SceneManager::GetInstance();
    manager->onSceneLoadDone = [this] { doneIn.push_back("stale"); };
    manager->LoadScene(SceneManager::DRESS_UP, engine::LoadSceneMode::Additive);
    h.Frame();
    manager->onSceneLoadDone = [this] { doneIn.push_back("current"); };
    h.Frames(5);
    EXPECT_EQ(doneIn, (std::vector<std::string>{"current"}));
    EXPECT_EQ(SceneManager::GetInstance(), manager);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

// A switch that cannot start leaves the active scene in place and calls no done callback; the log
// entry is what tells of it.
TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndNothingFollows) {
    auto* manager = SceneManager::GetInstance();
    manager->onSceneLoadDone = [this] { doneIn.push_back(ActiveScene()); };
    manager->LoadScene("Nowhere");
    h.Frames(5);
    EXPECT_TRUE(doneIn.empty());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(ActiveScene(), "Lobby");
}

}  // namespace
