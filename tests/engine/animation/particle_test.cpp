/*
 * Runs particle systems and skeleton animations in quarter-second frames and checks when they
 * stop, wrap or report a finished cycle. Both are components on objects of an empty scene, so
 * their time moves only when the harness steps a frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

class TimedComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
    }
    std::vector<std::string> completions;  // outlives the engine
    test::Harness h{0.25};
};

}  // namespace

// The last particles may live 0.5 s beyond the 1 s of emission, 1.5 s or six frames in all. After
// five frames it still plays, with its time held at the duration.
TEST_F(TimedComponentTest, BurstPlaysForDurationPlusLifetime) {
    auto* go = GameObject::Create("boom");
    // The object is switched off first so that the settings are in place before awake starts the
    // system.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetimeMultiplier = 0.5f;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    h.Frames(5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    h.Frame();
    EXPECT_FALSE(ps->isPlaying());
}

// Looping is the default. Six frames are 1.5 s, which wraps to 0.5 in a 1 s cycle, and stopping
// puts the time back to 0.
TEST_F(TimedComponentTest, LoopingSystemPlaysUntilStopped) {
    auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    h.Frames(6);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    h.Frame();
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    ps->Play();
    h.Frame();
    EXPECT_FLOAT_EQ(ps->time(), 0.25f);
}

TEST_F(TimedComponentTest, SkeletonAnimationCompletesEachCycle) {
    auto data = std::make_shared<SkeletonDataAsset>();
    data->animations = {{"loading", 0.5f}, {"done", 0.75f}};
    auto* spine = GameObject::Create("spine")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(spine->SetAnimation(0, "loading", true));  // no state yet
    spine->skeletonData = data;
    spine->startingAnimation = "loading";
    spine->startingLoop = true;
    spine->Initialize();
    ASSERT_TRUE(spine->valid());
    EXPECT_EQ(spine->GetCurrentAnimation(0), "loading");
    spine->onComplete = [&](int track, const std::string& name) {
        completions.push_back(std::to_string(track) + name);
    };
    h.Frames(4);
    EXPECT_EQ(completions, (std::vector<std::string>{"0loading", "0loading"}));

    completions.clear();
    EXPECT_TRUE(spine->SetAnimation(1, "done", false));
    spine->timeScale = 0.5f;
    // Both tracks obey the time scale. Track 1 does not loop, so it completes once and stays at
    // 0.75.
    h.Frames(8);  // 1 s of animation at half speed: ends at 0.5, 0.75 and 1.0
    EXPECT_EQ(completions, (std::vector<std::string>{"0loading", "1done", "0loading"}));
    EXPECT_FLOAT_EQ(spine->GetTrackTime(1), 0.75f);
    // A failed call leaves the running animation in place.
    EXPECT_FALSE(spine->SetAnimation(0, "nonesuch", false));
    EXPECT_EQ(spine->GetCurrentAnimation(0), "loading");
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "nonesuch"));
}
