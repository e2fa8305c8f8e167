#include "engine/core/object_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

// Objects that note when they go, into a log that outlives the store.
std::vector<std::string>* goneLog = nullptr;

struct Noted {
    explicit Noted(std::string name) : name(std::move(name)) {}
    ~Noted() { goneLog->push_back(name); }
    std::string name;
};
struct First : Noted {
    First() : Noted("first") {}
};
struct Second : Noted {
    Second() : Noted("second") {}
};
// Asks for a First while it is being made, so the First is made before it.
struct NeedsFirst : Noted {
    explicit NeedsFirst(ObjectStore& store) : Noted("needs-first"), first(store.Get<First>()) {}
    First& first;
};

class ObjectStoreTest : public ::testing::Test {
  protected:
    ObjectStoreTest() { goneLog = &gone; }
    ~ObjectStoreTest() override { goneLog = nullptr; }
    std::vector<std::string> gone;
};

TEST_F(ObjectStoreTest, GetMakesOneObjectPerTypeThatFindPutAndRemoveShare) {
    ObjectStore store;
    EXPECT_EQ(store.Find<First>(), nullptr);
    First& first = store.Get<First>();
    EXPECT_EQ(&store.Get<First>(), &first);
    EXPECT_EQ(store.Find<First>(), &first);
    EXPECT_EQ(store.Find<Second>(), nullptr);  // another type, another slot

    Second& second = store.Put(std::make_unique<Second>());
    EXPECT_EQ(store.Find<Second>(), &second);
    store.Put(std::make_unique<Second>());  // the one before goes first
    EXPECT_EQ(gone, (std::vector<std::string>{"second"}));
    EXPECT_EQ(store.size(), 2u);

    store.Remove<First>();
    store.Remove<First>();  // nothing left to remove
    EXPECT_EQ(store.Find<First>(), nullptr);
    EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
}

TEST_F(ObjectStoreTest, ObjectsGoNewestFirstAndWhatOneAskedForWhileMadeOutlivesIt) {
    {
        ObjectStore store;
        store.Get<Second>();
        store.Put(std::make_unique<NeedsFirst>(store));  // makes First on the way
        EXPECT_EQ(&store.Find<NeedsFirst>()->first, store.Find<First>());
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"needs-first", "first", "second"}));
}

// While it goes, an object is no longer found; one it asks for anew goes too.
struct AsksWhileGoing {
    explicit AsksWhileGoing(ObjectStore& store) : store(store) {}
    ~AsksWhileGoing() {
        foundItself = store.Find<AsksWhileGoing>() != nullptr;
        store.Get<First>();
    }
    ObjectStore& store;
    static inline bool foundItself = true;
};

TEST_F(ObjectStoreTest, ClearEmptiesTheStoreEvenOfWhatATeardownAsksFor) {
    ObjectStore store;
    store.Put(std::make_unique<AsksWhileGoing>(store));
    store.Clear();
    EXPECT_FALSE(AsksWhileGoing::foundItself);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(gone, (std::vector<std::string>{"first"}));
}

// Notes, as it goes, whether its engine is still current and a component of
// the scene still lives.
struct SeesTheEngine {
    Engine* engine = &Engine::Current();
    Ref<Component> component;
    static inline bool engineCurrent = false;
    static inline bool componentAlive = false;
    ~SeesTheEngine() {
        engineCurrent = Engine::HasCurrent() && &Engine::Current() == engine;
        componentAlive = component.get() != nullptr;
    }
};

TEST(EngineObjectStore, EachEngineHasItsOwnAndEmptiesItFirstWhileStillCurrent) {
    {
        Engine outer;
        outer.services().objects().Get<std::string>() = "outer's";
        {
            Engine inner;
            EXPECT_EQ(inner.services().objects().Find<std::string>(), nullptr);
            auto& sees = inner.services().objects().Get<SeesTheEngine>();
            sees.component = GameObject::Create("holder")->AddComponent<Component>();
        }
        EXPECT_TRUE(SeesTheEngine::engineCurrent);
        EXPECT_TRUE(SeesTheEngine::componentAlive);  // the scenes go after the store
        EXPECT_EQ(outer.services().objects().Get<std::string>(), "outer's");
    }
}

}  // namespace
}  // namespace engine
