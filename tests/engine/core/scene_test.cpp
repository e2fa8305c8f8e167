/*
 * Loads small registered scenes through the harness and checks when a load completes, what it
 * destroys and what it reports on failure. A load is an operation that frames drive forward, so
 * the tests step frames before looking at the result. Objects with a counting component show which
 * ones a scene change took away.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct Counter : Component {
    int* destroyed;
    // The count lives outside the component, so it can still be read once the component is gone.
    explicit Counter(int* d) : destroyed(d) {}
    void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& scenes = h.engine().scenes();
        scenes.Register("Lobby", [this](Scene&) {
            GameObject::Create("lobbyThing")->AddComponent<Counter>(&destroyed);
        });
        scenes.Register("IDE", [](Scene&) { GameObject::Create("ideThing"); });
    }
    // Must stay above the harness: members go in reverse order, and the engine's end still adds to
    // this count.
    int destroyed = 0;  // outlives the engine, whose shutdown still counts
    test::Harness h;
};

}  // namespace

TEST_F(SceneTest, LoadCompletesOnALaterFrameWithProgress) {
    auto op = Scenes().LoadSceneAsync("Lobby");
    ASSERT_TRUE(op);
    int completed = 0;
    op->OnCompleted([&] { ++completed; });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("lobbyThing"), nullptr);
    h.Frame();
    // The first frame takes the load to 0.9 without building the scene; the second builds it, sets
    // progress to 1 and calls the completion callback.
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    h.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Scenes().GetActiveScene()->name(), "Lobby");
    EXPECT_NE(GameObject::Find("lobbyThing"), nullptr);
    // More frames must not call the callback again.
    h.Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneTest, SingleLoadDestroysOldScenesButKeepsPersistentObjects) {
    h.LoadScene("Lobby");
    auto* keeper = GameObject::Create("DontDestroy");
    keeper->AddComponent<Counter>(&destroyed);
    Scenes().DontDestroyOnLoad(keeper);
    Ref<GameObject> old = GameObject::Find("lobbyThing");

    h.LoadScene("IDE");
    // Both the lobby's object and the keeper carry a counter, so 1 means that only the lobby's
    // went; 2 would mean the keeper was lost too.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(old);
    EXPECT_EQ(GameObject::Find("DontDestroy"), keeper);
    EXPECT_NE(GameObject::Find("ideThing"), nullptr);
    // The kept object adds no entry of its own to the loaded scenes.
    EXPECT_EQ(Scenes().loadedScenes().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    h.LoadScene("Lobby");
    auto op = Scenes().LoadSceneAsync("IDE", LoadSceneMode::Additive);
    h.RunUntil([&] { return op->isDone(); });
    EXPECT_EQ(Scenes().loadedScenes().size(), 2u);
    EXPECT_EQ(Scenes().GetActiveScene()->name(), "Lobby");
    EXPECT_NE(GameObject::Find("lobbyThing"), nullptr);
    EXPECT_NE(GameObject::Find("ideThing"), nullptr);
}

TEST_F(SceneTest, BuilderThrowingWhatIsNoStandardExceptionIsLoggedAndTheLoadCompletes) {
    // Throws a string literal, which a handler for std::exception does not catch. The load must
    // still finish, or whoever waits on isDone would wait forever.
    Scenes().Register("Broken", [](Scene&) { throw "no floor"; });
    auto op = Scenes().LoadSceneAsync("Broken");
    ASSERT_TRUE(op);
    h.Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Building scene 'Broken' failed"));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndYieldsNothing) {
    EXPECT_EQ(Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Nowhere"));
}
