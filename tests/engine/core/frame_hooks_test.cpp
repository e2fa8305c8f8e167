/*
 * Checks which per-frame lists a component enters and in what order a frame calls the hooks. Small
 * classes override the hooks in different ways for the list counts, while Recorder notes its calls
 * in a vector owned by the fixture. Tests change the hierarchy or the components, run a frame
 * through the Harness and then compare the counts or the notes. The last test makes its changes
 * from inside an Update, while the pass is still running.
 */
#include "engine/core/frame_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Classes that override the per-frame hooks in every way C++ allows.
struct Idle : Component {
    // Neither of these hooks belongs to a per-frame pass, so overriding them must not put the
    // class in any list.
    void Awake() override {}
    void OnEnable() override {}
};
struct PublicUpdate : Component {
    void Update() override {}
};
// Access does not matter to a virtual call made through the base class, so protected and private
// overrides have to be listed just like public ones.
class ProtectedFixed : public Component {
  protected:
    void FixedUpdate() override {}
};
class PrivateLate : public Component {
    void LateUpdate() override {}
};
// Declares nothing of its own, yet must be listed for FixedUpdate because the override comes from
// its base.
class InheritedFixed : public ProtectedFixed {};
struct OnlyStart : Component {
    void Start() override {}
};
struct Everything : Component {
    void Start() override {}
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// Writes "<name>.<hook>" for each hook it gets.
struct Recorder : Component {
    // Not owned, and must be set before the first recorded hook runs, since Note uses it without a
    // null check.
    std::vector<std::string>* seen = nullptr;
    std::function<void(Recorder&)> onUpdate;
    void Start() override { Note("start"); }
    void Update() override {
        // The note comes before the callback, which may destroy this component: nothing here
        // touches the object once the callback returns.
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("late"); }
    void Note(const char* hook) { seen->push_back(name() + "." + hook); }
};

class FrameHooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
    }
    FrameHooks& hooks() { return h.engine().frameHooks(); }
    std::size_t Listed(FrameHook hook) { return hooks().Listed(hook); }
    Recorder* Record(const std::string& name, GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name);
        if (parent) object->transform().SetParent(&parent->transform(), false);
        auto* r = object->AddComponent<Recorder>();
        // Setting this after AddComponent is early enough, because Start, Update and LateUpdate
        // run in a later frame.
        r->seen = &seen;
        return r;
    }
    // The hooks of the frame, from its Update pass on.
    std::vector<std::string> Updates() {
        // Clears the notes, runs one frame and keeps the update notes without their 7-character
        // suffix, so "a.update" becomes "a". Start and late notes are left out.
        seen.clear();
        h.Frame();
        std::vector<std::string> updates;
        for (auto& s : seen)
            if (s.ends_with(".update")) updates.push_back(s.substr(0, s.size() - 7));
        return updates;
    }
    std::vector<std::string> seen;  // outlives the engine
    test::Harness h;
};

}  // namespace

TEST_F(FrameHooksTest, ListsHoldOnlyTheHooksAClassOverrides) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> add;
        std::size_t fixed, update, late;
    };
    const Case cases[] = {
        {"idle", [](auto& o) { o.template AddComponent<Idle>(); }, 0, 0, 0},
        {"public", [](auto& o) { o.template AddComponent<PublicUpdate>(); }, 0, 1, 0},
        {"protected", [](auto& o) { o.template AddComponent<ProtectedFixed>(); }, 1, 0, 0},
        {"private", [](auto& o) { o.template AddComponent<PrivateLate>(); }, 0, 0, 1},
        {"inherited", [](auto& o) { o.template AddComponent<InheritedFixed>(); }, 1, 0, 0},
        {"start only", [](auto& o) { o.template AddComponent<OnlyStart>(); }, 0, 0, 0},
        {"every hook", [](auto& o) { o.template AddComponent<Everything>(); }, 1, 1, 1},
    };
    for (const auto& c : cases) {
        auto* object = GameObject::Create(c.what);
        c.add(*object);
        // This frame runs Start, which takes the component off the Start list. That is why the
        // count below is 0 even for the class that overrides nothing else.
        h.Frame();
        EXPECT_EQ(Listed(FrameHook::Start), 0u) << c.what;
        EXPECT_EQ(Listed(FrameHook::FixedUpdate), c.fixed) << c.what;
        EXPECT_EQ(Listed(FrameHook::Update), c.update) << c.what;
        EXPECT_EQ(Listed(FrameHook::LateUpdate), c.late) << c.what;
        DestroyImmediate(object);
        // Immediate destruction empties the lists with no further frame, and the next case needs
        // them empty for its own counts.
        EXPECT_EQ(Listed(FrameHook::Update) + Listed(FrameHook::FixedUpdate) +
                      Listed(FrameHook::LateUpdate),
                  0u)
            << c.what;
    }
}

TEST_F(FrameHooksTest, ListsFollowEnablingActivationDestructionAndCopies) {
    auto* parent = GameObject::Create("parent");
    auto* object = GameObject::Create("object");
    object->transform().SetParent(&parent->transform());
    auto* everything = object->AddComponent<Everything>();
    // A component enters the Start list as soon as it is added, before any frame has run.
    EXPECT_EQ(Listed(FrameHook::Start), 1u);  // live, not yet started
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t update;
    };
    // The steps build on one another, so their order matters. A component is listed only while it
    // is enabled and its object and parents are active: activating the parent alone keeps the
    // count at 0. Copying the parent brings the child's component along and makes 2, the inactive
    // copy adds none, and destroying the original leaves the first copy's 1.
    const Step steps[] = {
        {"added", [] {}, 1},
        {"disabled", [&] { everything->SetEnabled(false); }, 0},
        {"enabled", [&] { everything->SetEnabled(true); }, 1},
        {"parent deactivated", [&] { parent->SetActive(false); }, 0},
        {"disabled while inactive", [&] { everything->SetEnabled(false); }, 0},
        {"parent activated, still disabled", [&] { parent->SetActive(true); }, 0},
        {"enabled again", [&] { everything->SetEnabled(true); }, 1},
        {"copied", [&] { Instantiate(*parent); }, 2},
        {"inactive copy", [&] { Instantiate(*parent)->SetActive(false); }, 2},
        {"destroyed at the end of the frame", [&] { Destroy(everything); }, 1},
    };
    for (const auto& step : steps) {
        step.act();
        // Destroy takes effect at the end of the frame, so the count is read after the frame and
        // not right after the step.
        h.Frame();
        EXPECT_EQ(Listed(FrameHook::Update), step.update) << step.what;
        EXPECT_EQ(Listed(FrameHook::Start), 0u) << step.what;
    }
}

TEST_F(FrameHooksTest, PassesFollowHierarchyOrderAsItChanges) {
    auto* a = Record("a");
    auto* b = Record("b");
    auto* c = Record("c", b->gameObject());
    // A parent comes before its children and siblings follow in their order, so c runs after b,
    // the object it hangs below.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b", "c"}));

    a->transform().SetParent(&c->transform());  // a now last, below c
    EXPECT_EQ(Updates(), (std::vector<std::string>{"b", "c", "a"}));

    // The newest object runs first here, which shows that sibling order counts and not the order
    // of creation.
    Record("d")->transform().SetAsFirstSibling();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"d", "b", "c", "a"}));

    // A component added later to an early object runs in its object's place,
    // after the object's earlier components.
    auto* late = b->gameObject()->AddComponent<Recorder>();
    late->seen = &seen;
    EXPECT_EQ(Updates(), (std::vector<std::string>{"d", "b", "b", "c", "a"}));

    // The persistent scene comes after the loaded ones.
    Scenes().DontDestroyOnLoad(Record("e")->gameObject());
    Scenes().DontDestroyOnLoad(GameObject::Find("d"));
    Record("f");
    // The new f follows a in the loaded scene. Then come e and d in the order they were made
    // persistent, so d loses the first place it had.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"b", "b", "c", "a", "f", "e", "d"}));
}

// What a hook does to others during a pass: the destroyed and disabled are
// skipped at once, and one added or enabled joins on the next pass, started
// before its first update.
TEST_F(FrameHooksTest, HooksThatChangeOthersDuringAPass) {
    struct Case {
        const char* what;
        std::function<void(Recorder& first, Recorder& second)> act;
        std::vector<std::string> expected;  // the frame's hooks after the first's update
    };
    // In the last case the new component misses the Update pass under way but gets its Start
    // before LateUpdate. Its object therefore notes one start and two late calls, and the
    // component's first update has to wait for the next frame.
    const Case cases[] = {
        {"destroys the next",
         [](auto&, auto& second) { DestroyImmediate(&second); },
         {"first.late"}},
        {"destroys the next's object",
         [](auto&, auto& second) { DestroyImmediate(second.gameObject()); },
         {"first.late"}},
        {"disables the next",
         [](auto&, auto& second) { second.SetEnabled(false); },
         {"first.late"}},
        {"deactivates its own object",
         [](auto& first, auto&) { first.gameObject()->SetActive(false); },
         {"second.update", "second.late"}},
        {"destroys itself",
         [](auto& first, auto&) { DestroyImmediate(first.gameObject()); },
         {"second.update", "second.late"}},
        {"adds one",
         [](auto& first, auto&) {
             auto* added = first.gameObject()->template AddComponent<Recorder>();
             // Needed at once, because the added component notes its Start within this same frame.
             added->seen = first.seen;
         },
         {"second.update", "first.start", "first.late", "first.late", "second.late"}},
    };
    for (const auto& c : cases) {
        auto* first = Record("first");
        auto* second = Record("second");
        // Without this frame both recorders would note their starts in the frame under test. The
        // clear below then drops what this one wrote.
        h.Frame();  // both started
        first->onUpdate = [&](Recorder& self) {
            self.onUpdate = nullptr;
            c.act(self, *second);
        };
        seen.clear();
        h.Frame();
        // Calling front() and begin() + 1 on an empty vector is undefined, so the test has to stop
        // here if nothing was recorded.
        ASSERT_FALSE(seen.empty()) << c.what;
        EXPECT_EQ(seen.front(), "first.update") << c.what;
        EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()), c.expected) << c.what;
        // Removes whatever the case left behind, so the next case's first and second are alone in
        // the scene.
        for (auto* o : Scenes().GetActiveScene()->GetRootGameObjects()) DestroyImmediate(o);
    }
}
