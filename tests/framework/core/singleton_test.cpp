/*
 * Checks three kinds of singleton by how long an instance lives. Singleton components sit on an
 * object of the current scene and end with it, SingletonDontDestroy components outlive scene
 * switches, and SingletonWithoutMono objects belong to an engine. Several tests set a value on an
 * instance and see whether it is still there after a switch or a nested engine.
 */
#include "framework/core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct SceneServiceA : Singleton<SceneServiceA> {
    int value = 0;
};
struct SceneServiceB : Singleton<SceneServiceB> {};
struct PersistentService : SingletonDontDestroy<PersistentService> {
    int value = 0;
};
struct PlainService : Zorvat::Common::SingletonWithoutMono<PlainService> {
    PlainService() { ++constructed; }
    ~PlainService() { ++destroyed; }
    int value = 0;
    // Atomic, as a constructor may run on any of the racing threads.
    static inline std::atomic<int> constructed = 0;
    static inline int destroyed = 0;
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Lobby", [](Scene&) {});
        h.engine().scenes().Register("IDE", [](Scene&) {});
        h.LoadScene("Lobby");
    }
    test::Harness h;
};

}  // namespace

TEST_F(SingletonTest, SceneServicesShareTheSingletonObjectAndEndWithTheScene) {
    auto* a = SceneServiceA::GetInstance();
    auto* b = SceneServiceB::GetInstance();
    EXPECT_EQ(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->gameObject()->name, "Singleton");
    EXPECT_EQ(SceneServiceA::GetInstance(), a);
    a->value = 7;
    // A Ref turns false when its object is destroyed, whereas the raw pointer must not be used
    // after the switch.
    Ref<SceneServiceA> old = a;

    h.LoadScene("IDE");
    EXPECT_FALSE(old);
    auto* fresh = SceneServiceA::GetInstance();
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(fresh->gameObject()->scene()->name(), "IDE");
}

TEST_F(SingletonTest, PersistentServiceSurvivesSceneSwitches) {
    auto* p = PersistentService::GetInstance();
    p->value = 3;
    EXPECT_EQ(p->gameObject()->name, "DontDestroy");
    h.LoadScene("IDE");
    EXPECT_EQ(PersistentService::GetInstance(), p);
    EXPECT_EQ(PersistentService::GetInstance()->value, 3);
}

// An inactive object named Singleton is passed over and another holder is used; an active one that
// already has the component supplies the instance.
TEST_F(SingletonTest, InactiveHolderIsNotFoundAndAPlacedComponentIsUsed) {
    auto* inactive = GameObject::Create("Singleton");
    inactive->SetActive(false);
    auto* a = SceneServiceA::GetInstance();
    EXPECT_NE(a->gameObject(), inactive);

    h.LoadScene("IDE");
    auto* placed = GameObject::Create("Singleton")->AddComponent<SceneServiceA>();
    placed->value = 42;  // as a scene would set it
    EXPECT_EQ(SceneServiceA::GetInstance(), placed);
}

TEST(PlainSingletonTest, ThreadsRacingForTheInstanceGetOne) {
    engine::test::Harness h;
    std::vector<std::thread> threads;
    // Sized beforehand so that each thread writes its own slot without a lock.
    std::vector<PlainService*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &PlainService::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* s : seen) EXPECT_EQ(s, seen[0]);
    // The count is never reset, so this holds only if no earlier test in the process made a
    // PlainService.
    EXPECT_EQ(PlainService::constructed, 1);
}

// The nested engine gets its own instance, with value 0. Its end destroys that one, giving before
// + 1, and the outer instance with value 5 is found again; the end of the harness gives before +
// 2.
TEST(PlainSingletonTest, EachEngineHasItsOwnInstanceWhichGoesWithIt) {
    const int before = PlainService::destroyed;
    {
        engine::test::Harness h;
        PlainService::Instance().value = 5;
        {
            engine::Engine nested;
            EXPECT_EQ(PlainService::Instance().value, 0);
        }
        EXPECT_EQ(PlainService::destroyed, before + 1);
        EXPECT_EQ(PlainService::Instance().value, 5);
    }
    EXPECT_EQ(PlainService::destroyed, before + 2);
    engine::test::Harness next;
    EXPECT_EQ(PlainService::Instance().value, 0);
}
