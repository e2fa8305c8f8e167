/*
 * Steps an Animator in quarter-second frames and checks which state a layer is in and how far its
 * clip has played. The fixture parses one small JSON controller and puts it on a fresh object for
 * each test. Tests then set triggers, which are taken up in the next frame, or call Play, which
 * acts at once, and read the result from the state info. The closing tests leave the animator out
 * and look at the controller alone: what Parse refuses, and how Load shares, fails and logs.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/temp_dir.h"

using namespace engine;

namespace {

// The walk and pick transitions name no source state and so can be taken from idle, while the idle
// transition is tied to walk. The appear state plays a clip of another name, and the other states
// have clips named like themselves. A state loops unless it says otherwise.
const char* kBody = R"({
  "layers": [
    { "name": "Base Layer", "entry": "idle",
      "states": [
        { "name": "idle", "length": 2.0 },
        { "name": "walk", "length": 1.0 },
        { "name": "pick", "length": 1.0, "loop": false, "next": "idle" },
        { "name": "appear", "clip": "arrow", "length": 0.5, "loop": false }
      ],
      "transitions": [
        { "trigger": "walk", "to": "walk" },
        { "trigger": "pick", "to": "pick" },
        { "from": "walk", "trigger": "idle", "to": "idle" }
      ] },
    { "name": "Rise", "weight": 0,
      "states": [ { "name": "rise", "length": 0.5 } ] }
  ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
        std::string error;
        controller = AnimatorController::Parse(kBody, "Kid", &error);
        ASSERT_TRUE(controller) << error;
        body = GameObject::Create("body");
        animator = body->AddComponent<Animator>(controller);
    }
    std::string State(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    // With steps of 0.25 s and clips of 0.5, 1 and 2 s, the expected normalized times are exact
    // binary fractions.
    test::Harness h{0.25};
    std::shared_ptr<const AnimatorController> controller;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

// The frame that takes the transition leaves the new state at time 0. Two more frames are 0.5 s of
// a 1 s clip, so 0.5. After another two the clip is over and its next state, idle, begins again at
// 0.
TEST_F(AnimatorTest, TriggerMovesToAStateThatReturnsWhenItsClipHasPlayed) {
    EXPECT_EQ(State(), "idle");
    animator->SetTrigger("pick");
    h.Frame();
    EXPECT_EQ(State(), "pick");
    // Taking the transition uses the trigger up.
    EXPECT_FALSE(animator->IsTriggerSet("pick"));
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    h.Frames(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    h.Frames(2);
    EXPECT_EQ(State(), "idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// A trigger with no matching transition is not dropped, it stays set until one can use it. Without
// the reset, it would send walk back to idle as soon as walk was reached.
TEST_F(AnimatorTest, TransitionFromOneStateWaitsForItAndResetClearsATrigger) {
    animator->SetTrigger("idle");  // only from walk
    h.Frame();
    EXPECT_EQ(State(), "idle");
    EXPECT_TRUE(animator->IsTriggerSet("idle"));
    animator->ResetTrigger("idle");
    animator->SetTrigger("walk");
    h.Frame();
    EXPECT_EQ(State(), "walk");
    h.Frame();
    EXPECT_EQ(State(), "walk");  // the reset trigger does not fire now
    // A trigger the controller does not know has no effect, and the known one set after it still
    // works.
    animator->SetTrigger("nonesuch");
    animator->SetTrigger("idle");
    h.Frame();
    EXPECT_EQ(State(), "idle");
}

// Normalized time is not wrapped for a looping state: 2.5 s divided by 2 s gives 1.25, one whole
// round and a quarter.
TEST_F(AnimatorTest, LoopingStateCountsOnAndAStateWithoutNextHolds) {
    h.Frames(10);  // 2.5 s of a 2 s idle
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
    animator->Play("appear", 0, 0.0f);
    // Four frames are 1 s, twice the length of this clip. It neither loops nor has a next state,
    // so it stays at 1.0.
    h.Frames(4);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "appear");
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
}

// No frame is needed between Play and the new state. One frame then adds 0.25 s of a 1 s clip,
// from 0.5 to 0.75.
TEST_F(AnimatorTest, PlayStartsAStateAtANormalizedTime) {
    animator->Play("walk", 0, 0.5f);
    EXPECT_EQ(State(), "walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    h.Frame();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    animator->Play("walk");  // already playing: time kept
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    animator->Play("rise");  // found on the second layer
    EXPECT_EQ(State(1), "rise");
    // An unknown state leaves the current one running and logs a warning with the name asked for.
    animator->Play("nonesuch", 0, 0.0f);
    EXPECT_EQ(State(), "walk");
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "nonesuch"));
}

// A layer without a weight in the JSON gets 1, as the base layer shows. Unknown names give index
// -1, and the weight of a layer that does not exist reads as 0.
TEST_F(AnimatorTest, LayersHaveNamesAndWeights) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Rise"), 1);
    EXPECT_EQ(animator->GetLayerIndex("nonesuch"), -1);
    EXPECT_EQ(animator->GetLayerName(1), "Rise");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(5, 1.0f);  // no such layer: ignored
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(5), 0.0f);
}

// Lengths are looked up by clip name, not by state name, and an unknown name gives 0.
TEST_F(AnimatorTest, ClipTableListsEveryClipOnce) {
    EXPECT_FLOAT_EQ(animator->GetClipLength("arrow"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("pick"), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("appear"), 0.0f);  // a state, not a clip
    // The five are idle, walk, pick, arrow and rise, so clips of both layers are in the table.
    EXPECT_EQ(controller->animationClips.size(), 5u);
}

// Two frames pass while the object is inactive, yet walk is still at 0.5 afterwards: the state is
// kept and its time does not run.
TEST_F(AnimatorTest, InactiveObjectKeepsOrLosesItsStateAsTold) {
    animator->keepAnimatorStateOnDisable = true;
    animator->Play("walk", 0, 0.5f);
    body->SetActive(false);
    h.Frames(2);
    body->SetActive(true);
    EXPECT_EQ(State(), "walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    animator->keepAnimatorStateOnDisable = false;
    // No frame runs between setting the trigger and switching off, so the trigger is still
    // pending. Switching off with the flag cleared drops it along with the state, and the layer is
    // back at its entry.
    animator->SetTrigger("pick");
    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(State(), "idle");
    EXPECT_FALSE(animator->IsTriggerSet("pick"));
}

// Without a controller there are no layers, so state names come back empty and clip lengths 0, and
// the calls must not crash.
TEST_F(AnimatorTest, AnimatorWithoutControllerIgnoresEverything) {
    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->SetTrigger("walk");
    bare->Play("walk", 0, 0.0f);
    h.Frame();
    EXPECT_EQ(bare->layerCount(), 0);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_FLOAT_EQ(bare->GetClipLength("walk"), 0.0f);
}

TEST(AnimatorControllerTest, MalformedControllersAreRejected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the second string is a piece of the message expected for it.
    // An entry and a transition target that name no state share the same wording.
    const Case cases[] = {
        {"{", "parse"},
        {R"({"layers": []})", "no layers"},
        {R"({"layers": [{"name": "a", "states": []}]})", "no states"},
        {R"({"layers": [{"states": [{"name": "x"}, {"name": "x"}]}]})", "twice"},
        {R"({"layers": [{"states": [{"name": "x"}], "entry": "y"}]})", "unknown state"},
        {R"({"layers": [{"states": [{"name": "x"}], "transitions": [{"trigger": "t", "to": "z"}]}]})",
         "unknown state"},
        {R"({"layers": [{"states": [{"name": "x", "length": -1}]}]})", "negative"},
        {R"({"layers": [{"states": [{"name": "x", "length": "long"}]}]})", "not a number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.text, "bad", &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// Load gives back an empty pointer instead of throwing, and the path asked for appears in the
// error log.
TEST(AnimatorControllerTest, MissingControllerIsLogged) {
    test::Harness h;
    EXPECT_FALSE(AnimatorController::Load("Animators/nonesuch"));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Animators/nonesuch"));
}

TEST(AnimatorControllerTest, ALoadedControllerIsSharedAndABrokenOneSaysWhy) {
    test::Harness h;
    fixtures::TempDir dir;
    Paths::SetAssetsDir(dir.path());
    // Load is given the path below Resources and without the extension. A state with nothing but a
    // name is enough for a valid controller.
    dir.Write("Resources/Animators/Good.json", R"({"layers": [{"states": [{"name": "idle"}]}]})");
    dir.Write("Resources/Animators/Bad.json", R"({"layers": []})");
    auto good = AnimatorController::Load("Animators/Good");
    ASSERT_TRUE(good);
    // The pointers are compared, so the second load must return the very same object and not an
    // equal copy.
    EXPECT_EQ(AnimatorController::Load("Animators/Good"), good);
    EXPECT_FALSE(AnimatorController::Load("Animators/Bad"));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "no layers"));
    // The broken file exists, so the log must give the parser's reason and not claim that it is
    // missing.
    EXPECT_FALSE(h.LogContains(LogLevel::Error, "not found"));
}
