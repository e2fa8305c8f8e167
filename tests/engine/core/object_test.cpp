/*
 * Runs game objects, components and transforms inside a headless test harness and checks what each
 * hook sees and when. A probe component writes its one-off hooks to a journal and counts its
 * per-frame ones, so a test steps frames and then compares one string or a few numbers. Creating,
 * activating and destroying objects run some hooks inside the call itself, while start and update
 * hooks wait for a frame, and most assertions rest on that split. The later tests have hooks
 * throw, destroy their own object or bring other components to life in the middle of a frame.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Records every hook into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    // One space goes between entries and none in front, so "a:awake" and "a:enable" give "a:awake
    // a:enable"; an empty journal gives an empty string.
    std::string joined() const {
        std::string s;
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

// Hooks that mark a change of state go to the journal as "id:hook", while the per-frame ones are
// only counted, so the expected strings do not depend on how many frames ran. The journal is
// borrowed and must outlive the component, because OnDestroy still writes to it.
class Probe : public Component {
  public:
    Probe(Journal* j, std::string id) : journal(j), id(std::move(id)) {}
    Journal* journal;
    std::string id;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

  protected:
    void Awake() override { note("awake"); }
    void OnEnable() override { note("enable"); }
    void Start() override { note("start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { note("disable"); }
    void OnDestroy() override { note("destroy"); }
    void note(const char* what) { journal->lines.push_back(id + ":" + what); }
};

class ObjectTest : public ::testing::Test {
  protected:
    // The scene's builder adds nothing, so the objects a test looks up are the ones it made
    // itself.
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
    }
    // Members are destroyed in reverse order of declaration, so the harness below goes first.
    // Swapping the two would let the last OnDisable and OnDestroy hooks write to a vector that is
    // already gone.
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    test::Harness h;
};

}  // namespace

TEST_F(ObjectTest, HooksRunInOrderAcrossTheLifetime) {
    auto* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>(&journal, "a");
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the next
    // frame.
    EXPECT_EQ(journal.joined(), "a:awake a:enable");
    h.Frame();
    EXPECT_EQ(journal.joined(), "a:awake a:enable a:start");
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(probe->lateUpdates, 1);

    // An inactive object gets no updates, so the count stays at 1 through the next frame.
    go->SetActive(false);
    h.Frame();
    EXPECT_EQ(probe->updates, 1);
    go->SetActive(true);
    Destroy(go);
    EXPECT_NE(GameObject::Find("a"), nullptr);  // still there until the frame ends
    h.Frame();
    // Being switched on again repeats OnEnable but neither Awake nor Start. Destroying a live
    // object disables it first, which accounts for the second "a:disable" ahead of "a:destroy".
    EXPECT_EQ(journal.joined(), "a:awake a:enable a:start a:disable a:enable a:disable a:destroy");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(ObjectTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child");
    // The child must hang under the inactive parent before it gets its probe. While still a root
    // it is active, and a probe added then would wake at once.
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.lines.empty());
    h.Frame();
    EXPECT_TRUE(journal.lines.empty());
    // The child's own active flag was never touched; it is the parent's activation that wakes it,
    // within this call and without a frame.
    parent->SetActive(true);
    EXPECT_EQ(journal.joined(), "c:awake c:enable");
}

TEST_F(ObjectTest, FixedStepsFollowGameTime) {
    auto* probe = GameObject::Create("a")->AddComponent<Probe>(&journal, "a");
    // Line the clock up with a fixed step first.
    h.Frame(h.engine().time().fixedTime + Time::fixedDeltaTime - h.engine().time().time);
    // Read after the aligning frame, so only later steps count. From there 0.05 s holds two steps
    // of 0.02 and leaves 0.01 over, the next 0.01 completes a third, and 0.001 is too little for a
    // fourth.
    int base = probe->fixedUpdates;
    h.Frame(0.05);  // two whole fixed steps of 0.02 s
    EXPECT_EQ(probe->fixedUpdates - base, 2);
    h.Frame(0.01);  // 0.06 in all: the third step falls due
    EXPECT_EQ(probe->fixedUpdates - base, 3);
    h.Frame(0.001);
    EXPECT_EQ(probe->fixedUpdates - base, 3);
}

TEST_F(ObjectTest, RefReadsAbsentOnceDestroyed) {
    auto* go = GameObject::Create("a");
    Ref<Probe> probe = go->AddComponent<Probe>(&journal, "a");
    Ref<GameObject> object = go;
    // Takes effect before it returns, unlike Destroy, so no frame is needed. The raw pointer must
    // not be used from here on, while both refs, to the component and to the object, read as null.
    DestroyImmediate(go);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(object);
    EXPECT_EQ(probe.get(), nullptr);
}

TEST_F(ObjectTest, FindSkipsInactiveAndSearchesByTagTypeAndPath) {
    auto* a = GameObject::Create("Singleton");
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Singleton"), nullptr);
    auto* b = GameObject::Create("b");
    b->tag = "Player";
    auto* c = GameObject::Create("c");
    c->transform().SetParent(&b->transform());
    auto* d = GameObject::Create("d");
    d->transform().SetParent(&c->transform());
    d->AddComponent<Probe>(&journal, "d");
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // The path is relative to the transform it is called on and names one child per step. A step
    // that matches nothing gives null.
    EXPECT_EQ(b->transform().Find("c/d"), &d->transform());
    EXPECT_EQ(b->transform().Find("c/x"), nullptr);
    // The search downwards passes through c, which has no probe, and reaches d.
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), d->GetComponent<Probe>());
    // The search upwards begins with the object itself, so d finds its own probe.
    EXPECT_EQ(d->GetComponentInParent<Probe>(), d->GetComponent<Probe>());
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), d->GetComponent<Probe>());
    // d keeps its own active flag but counts as inactive below c, so the plain search no longer
    // reaches its probe. Passing true takes in inactive objects as well.
    c->SetActive(false);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(b->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(ObjectTest, TransformHierarchyKeepsWorldPoseOrLocalValues) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(glm::vec3(2));
    auto* child = GameObject::Create("c");
    child->transform().SetLocalPosition({0, 0, 1});

    // With true the world pose stays and the local values are worked out anew. The child stays at
    // world (0,0,1), so its local position under the moved, turned and doubled parent becomes
    // (-0.5,0,-0.5).
    child->transform().SetParent(&parent->transform(), true);
    glm::vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 0, 1e-5);
    EXPECT_NEAR(world.z, 1, 1e-5);

    auto* other = GameObject::Create("o");
    other->transform().SetLocalPosition({0, 0, 1});
    other->transform().SetParent(&parent->transform(), false);
    world = other->transform().position();  // (0,0,1) scaled by 2, turned 90 degrees, moved
    // Scale comes first, then rotation, then translation: (0,0,1) becomes (0,0,2), a turn of 90
    // degrees about y makes it (2,0,0), and the parent's (1,0,0) brings it to (3,0,0).
    EXPECT_NEAR(world.x, 3, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);

    // Children are indexed in the order they were attached. Moving the first of the two to the end
    // gives it index 1 and shifts the other down to 0.
    EXPECT_EQ(child->transform().GetSiblingIndex(), 0);
    child->transform().SetAsLastSibling();
    EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(parent->transform().GetChild(0), &other->transform());
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 160, 0}, {0, 200, 0}, {45, 300, 5}};
    for (auto e : cases) {
        glm::vec3 back = QuatToEuler(EulerToQuat(e));
        glm::quat q1 = EulerToQuat(e), q2 = EulerToQuat(back);
        // A quaternion and its negative stand for the same rotation, so only the size of the dot
        // product counts, and 1 means equal. Rotations are compared instead of angles because
        // different angle triples can describe the same turn.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    // A turn of 200 degrees is the same rotation as -160, which the check above would accept. This
    // one pins the angle to the positive form.
    EXPECT_NEAR(QuatToEuler(EulerToQuat({0, 200, 0})).y, 200, 1e-3);
}

TEST_F(ObjectTest, InstantiateCopiesTreeAndWakesTheCopy) {
    auto* original = GameObject::Create("tpl");
    original->transform().SetLocalPosition({0, 2, 0});
    original->AddComponent<Probe>(&journal, "x");
    auto* child = GameObject::Create("arm");
    child->transform().SetParent(&original->transform(), false);
    // Drops the hooks of the original, so that what follows in the journal comes from the copy
    // alone. The copy carries the same journal pointer and id, hence "x" again.
    journal.lines.clear();

    auto* parent = GameObject::Create("holder");
    parent->transform().SetLocalPosition({5, 0, 0});
    auto* copy = Instantiate(*original, &parent->transform());
    EXPECT_EQ(journal.joined(), "x:awake x:enable");
    EXPECT_NE(copy, original);
    // The copy keeps its local position under the new parent instead of its world one: (0,2,0)
    // below a holder at (5,0,0) lands at (5,2,0).
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 2, 0));
    EXPECT_NE(copy->transform().Find("arm"), nullptr);
    EXPECT_NE(copy->GetComponent<Probe>(), original->GetComponent<Probe>());
}

TEST_F(ObjectTest, HookErrorIsLoggedAndOtherComponentsStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* probe = GameObject::Create("good")->AddComponent<Probe>(&journal, "g");
    // The exception must stay inside the frame: if it came out of this call, the test would fail
    // here.
    h.Frame();
    EXPECT_EQ(probe->updates, 1);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "boom"));
}

TEST_F(ObjectTest, HookThrowingWhatIsNoStandardExceptionIsLoggedWithItsObject) {
    // Each per-frame hook throws a plain number in turn.
    enum class Hook { FixedUpdate, Start, Update, LateUpdate };
    struct Thrower : Component {
        Hook hook;
        explicit Thrower(Hook h) : hook(h) {}
        void Start() override { Throw(Hook::Start); }
        void FixedUpdate() override { Throw(Hook::FixedUpdate); }
        void Update() override { Throw(Hook::Update); }
        void LateUpdate() override { Throw(Hook::LateUpdate); }
        // An int does not derive from std::exception, so a handler for that type alone would let
        // it pass.
        void Throw(Hook at) const {
            if (at == hook) throw 42;
        }
    };
    for (Hook hook : {Hook::FixedUpdate, Hook::Start, Hook::Update, Hook::LateUpdate}) {
        SCOPED_TRACE(static_cast<int>(hook));
        // Each round must log its own message; one left from the round before would satisfy the
        // check below.
        h.ClearLog();
        auto* bad = GameObject::Create("thrower");
        bad->AddComponent<Thrower>(hook);
        auto* probe = GameObject::Create("after")->AddComponent<Probe>(&journal, "g");
        // The frame has to span a fixed step, or FixedUpdate would not run and its round would
        // have nothing to report.
        h.Frame(0.025);  // one fixed step
        EXPECT_EQ(probe->updates, 1);
        EXPECT_TRUE(h.LogContains(LogLevel::Error, "thrower: an exception of unknown type"));
        // Both objects go before the next round. A thrower left behind would throw again and log
        // the same text, hiding a hook that went unreported.
        DestroyImmediate(bad);
        DestroyImmediate(probe->gameObject());
    }
}

TEST_F(ObjectTest, InstantiatePointsReferencesIntoTheCopy) {
    struct Linked : Component {
        Ref<GameObject> part;     // inside the tree
        Ref<Probe> sibling;       // inside the tree
        Ref<GameObject> outside;  // outside it: kept
        // The copy starts out with the original's references. Remap turns one that points into the
        // copied tree into its counterpart in the copy and returns one that points elsewhere
        // unchanged, so a component has to pass each of its references through it.
        void OnInstantiated(const InstantiateMap& map) override {
            part = map.Remap(part);
            sibling = map.Remap(sibling);
            outside = map.Remap(outside);
        }
    };
    auto* root = GameObject::Create("root");
    auto* arm = GameObject::Create("arm");
    arm->transform().SetParent(&root->transform(), false);
    auto* probe = arm->AddComponent<Probe>(&journal, "p");
    auto* world = GameObject::Create("world");
    auto* linked = root->AddComponent<Linked>();
    linked->part = arm;
    linked->sibling = probe;
    linked->outside = world;

    auto* copy = Instantiate(*root);
    auto* copied = copy->GetComponent<Linked>();
    EXPECT_EQ(copied->part.get(), &*copy->transform().Find("arm")->gameObject());
    EXPECT_EQ(copied->sibling.get(), copy->GetComponentInChildren<Probe>());
    EXPECT_NE(copied->sibling.get(), probe);
    EXPECT_EQ(copied->outside.get(), world);
    EXPECT_EQ(linked->part.get(), arm);  // the original is untouched
}

// A component that becomes live while other hooks run (added or enabled by
// another component) starts before any of its per-frame hooks.
TEST_F(ObjectTest, ComponentMadeLiveMidFrameStartsBeforeItsFirstUpdate) {
    // Leaves Awake and OnEnable alone, since they run inside AddComponent, when the pointer to the
    // list is still null.
    struct Tracker : Component {
        std::vector<std::string>* seen = nullptr;
        void Start() override { seen->push_back("start"); }
        void FixedUpdate() override { seen->push_back("fixed"); }
        void Update() override { seen->push_back("update"); }
        void LateUpdate() override { seen->push_back("late"); }
    };
    // The moments at which the tracker goes live: created in another component's Start, Update or
    // FixedUpdate, or created and disabled in Start and then enabled in Update.
    enum class When { AddInStart, AddInUpdate, EnableInUpdate, AddInFixedUpdate };
    struct Maker : Component {
        When when{};
        std::vector<std::string>* seen = nullptr;
        Tracker* made = nullptr;
        void Start() override {
            if (when == When::AddInStart) Make();
            if (when == When::EnableInUpdate) {
                Make();
                // Disabled in the same call that created it, so the tracker has had no chance to
                // start. Its Start has to wait for the enabling in Update.
                made->SetEnabled(false);
            }
        }
        void FixedUpdate() override {
            // Two fixed steps run in each frame here, so the check on made keeps the second from
            // adding another tracker.
            if (when == When::AddInFixedUpdate && !made) Make();
        }
        void Update() override {
            if (when == When::AddInUpdate && !made) Make();
            // Runs in both frames; enabling what is already enabled must not bring a second Start.
            if (when == When::EnableInUpdate) made->SetEnabled(true);
        }
        void Make() {
            made = gameObject()->AddComponent<Tracker>();
            made->seen = seen;
        }
    };
    for (When when :
         {When::AddInStart, When::AddInUpdate, When::EnableInUpdate, When::AddInFixedUpdate}) {
        std::vector<std::string> seen;
        auto* object = GameObject::Create("maker");
        auto* maker = object->AddComponent<Maker>();
        maker->when = when;
        maker->seen = &seen;
        // With two steps in the frame, a tracker made during the first may already be due a
        // FixedUpdate in the second, which must not come ahead of its Start.
        h.Frame(0.05);  // two fixed steps
        h.Frame(0.05);
        // Stops the test on an empty list, because calling front() on one is undefined.
        ASSERT_FALSE(seen.empty()) << static_cast<int>(when);
        EXPECT_EQ(seen.front(), "start") << static_cast<int>(when);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "start"), 1) << static_cast<int>(when);
        // The tracker goes with its object while the list it writes to still exists; the list ends
        // with this round.
        DestroyImmediate(object);
    }
}

TEST_F(ObjectTest, AwakeThatDeactivatesItsObjectDefersOnEnable) {
    struct SelfHider : Probe {
        using Probe::Probe;
        void Awake() override {
            Probe::Awake();
            // Switches the object off while AddComponent is still waking it, so OnEnable must be
            // held back even though Awake has run. The later activation brings OnEnable without a
            // second Awake.
            gameObject()->SetActive(false);
        }
    };
    auto* object = GameObject::Create("a");
    object->AddComponent<SelfHider>(&journal, "a");
    EXPECT_EQ(journal.joined(), "a:awake");
    object->SetActive(true);
    EXPECT_EQ(journal.joined(), "a:awake a:enable");
}

// Hooks run by an activation may destroy the object at once; the activation
// must not touch it afterwards (the sanitizer build catches the use).
TEST_F(ObjectTest, OnEnableMayDestroyItsObjectImmediately) {
    struct SelfDestroyer : Probe {
        using Probe::Probe;
        void OnEnable() override {
            Probe::OnEnable();
            DestroyImmediate(gameObject());
        }
    };
    auto* object = GameObject::Create("a");
    // Added to an inactive object, the component stays asleep, so its hooks run inside
    // SetActive(true) below, which is the call under test.
    object->SetActive(false);
    // The child gives the activation more of the tree to visit after the object itself has been
    // destroyed.
    GameObject::Create("child")->transform().SetParent(&object->transform());
    object->AddComponent<SelfDestroyer>(&journal, "a");
    object->SetActive(true);
    // OnDisable and OnDestroy run nested inside OnEnable, so a component destroyed by its own hook
    // still gets its full closing sequence.
    EXPECT_EQ(journal.joined(), "a:awake a:enable a:disable a:destroy");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // One more frame would run into any entry still kept for the destroyed component.
    h.Frame();
}

TEST_F(ObjectTest, HookThatDestroysItsObjectAndThrowsIsStillReported) {
    struct SelfDestroyer : Component {
        void Update() override {
            // The object is already destroyed when the throw below happens, so reporting the error
            // must not depend on reading it afterwards.
            DestroyImmediate(gameObject());
            throw std::runtime_error("after destroying itself");
        }
    };
    GameObject::Create("doomed")->AddComponent<SelfDestroyer>();
    h.Frame();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "after destroying itself"));
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}
