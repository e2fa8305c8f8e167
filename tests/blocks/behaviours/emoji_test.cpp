// "emoji" run from programs on a stage, step by step: how long an emotion
// shows, rest capped at a second, actors without the clip, its sound, a newer
// emotion breaking an older one, and names that are no emotion.
#include <gmock/gmock.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/files/paths.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/sound_controller.h"
#include "framework/core/global_config.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/fixtures/temp_dir.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays emotion blocks on a kid and a crate and checks what they leave at chosen steps: logged
// block lines, the animator's trigger, the actor's state, effect objects and the number of playing
// sounds. Each test starts a run, steps it and reads these through the small helpers below. The
// numbers in the logged lines count steps from StartRun, sixty to a second. Take hands over the
// lines so far, so a later check sees newer ones only.
class EmojiTest : public BlocksFixture {
  protected:
    void SetUp() override {
        // Directory, device and sound table are in place before the base SetUp, so whatever that
        // builds already finds them.
        engine::Paths::SetDataDir(dir.path());
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
        // Only happy and love have a row. Angry has none, which the test of a newer emotion counts
        // on.
        GlobalConfig::audioConfig() =
            std::make_shared<AudioConfig>(std::string("id,type,name,bundle,folder\n"
                                                      "7001,EFFECT,happy,sounds,Audio/Emoji/\n"
                                                      "7002,EFFECT,love,sounds,Audio/Emoji/\n"));
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {-3, 0, 0});
        crate = Create("Box", "crate", {0, 0, 0});
        Step();
    }
    void TearDown() override {
        // The base goes first, while the data directory is still set; dir itself lives until the
        // fixture object is destroyed.
        BlocksFixture::TearDown();
        engine::Paths::SetDataDir({});
    }
    static BlockData Emoji(const std::string& id, const std::string& type) {
        return Block(id, "emoji", {{"EMOJI_TYPE", type}});
    }
    static std::string Trigger(KActor* a) { return a->animator->GetCurrentTrigger(); }
    static size_t Sounds() { return SoundController::instance()->playingAudioDic.size(); }
    static bool EffectShown(KActor* a, EmojiType type) {
        // An emotion without an entry in the dictionary counts as not shown.
        auto found = a->animator->emojiEffectDict.find(type);
        return found != a->animator->emojiEffectDict.end() &&
               found->second->gameObject()->activeSelf();
    }

    fixtures::TempDir dir;
    KActor* kid = nullptr;
    KActor* crate = nullptr;
};

TEST_F(EmojiTest, EmotionInAnyCaseShowsForItsClipWithItsSound) {
    for (const char* name : {"happy", "Happy", "HAPPY"}) {
        SCOPED_TRACE(name);
        manager.Stop();
        // Sounds are counted across the whole controller, so the last round's must be gone for the
        // count of 1 to be this round's.
        SoundController::instance()->Stop();
        StartRun({{"kid", {Program({Emoji("e", name)})}}});
        Step();
        EXPECT_THAT(Take(), ElementsAre("1 start e@kid expecting 2"));
        Step();
        EXPECT_EQ(Trigger(kid), "happy");
        EXPECT_EQ(Sounds(), 1u);
        EXPECT_TRUE(KActorStateExtends::HasState(kid, KActorState::EMOJI, false));
        // Two seconds are 120 steps, and starting and ending the block take the other four. Rest,
        // at one second, ends sixty steps sooner, at 64.
        EXPECT_EQ(StepUntilLines(), 124);
        EXPECT_EQ(Trigger(kid), "idle");
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
    }
}

TEST_F(EmojiTest, RestLastsASecondAtMostAndIsSilent) {
    StartRun({{"kid", {Program({Emoji("e", "idle")})}}});
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("1 start e@kid expecting 1"));
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_EQ(StepUntilLines(), 64);
}

TEST_F(EmojiTest, ActorWithoutTheClipShowsNothingAndPassesAtOnce) {
    StartRun({{"crate", {Program({Emoji("e", "happy")})}}});
    Step(4);
    // No expected length is announced, and the block is over at step 4 instead of 124.
    EXPECT_THAT(Take(), ElementsAre("1 start e@crate", "4 stop e@crate"));
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_TRUE(KActorStateExtends::isEmptyState(crate));
}

TEST_F(EmojiTest, NewerEmotionBreaksTheOlderSilencingItAndTurningItsEffectOff) {
    StartRun({{"kid", {Program({Emoji("e1", "love")})}}});
    Step(10);
    EXPECT_TRUE(EffectShown(kid, EmojiType::LOVE));
    EXPECT_EQ(Sounds(), 1u);
    Take();
    manager.AddDynamicBlocks("kid", {Emoji("e2", "angry")});
    Step(3);
    // Only the newer block's start is logged in these three steps; e1 adds no stop line here.
    EXPECT_THAT(Take(), ElementsAre("11 start e2@kid expecting 2"));
    EXPECT_FALSE(EffectShown(kid, EmojiType::LOVE));
    EXPECT_TRUE(EffectShown(kid, EmojiType::ANGRY));
    EXPECT_EQ(Trigger(kid), "angry");
    EXPECT_EQ(Sounds(), 0u) << "love's sound stopped; angry has none in the table";
}

TEST_F(EmojiTest, SoundsSwitchedOffLeaveTheEmotionWholeButSilent) {
    SoundController::instance()->SetActive(false);
    StartRun({{"kid", {Program({Emoji("e1", "love"), Emoji("e2", "angry")})}}});
    Step(10);
    EXPECT_EQ(Trigger(kid), "love");
    EXPECT_TRUE(EffectShown(kid, EmojiType::LOVE));
    EXPECT_EQ(Sounds(), 0u);
    Take();
    EXPECT_EQ(StepUntilLines(), 124) << "as long as with sound";
    Step(10);
    EXPECT_EQ(Trigger(kid), "angry");
    EXPECT_FALSE(EffectShown(kid, EmojiType::LOVE));
    EXPECT_TRUE(EffectShown(kid, EmojiType::ANGRY));
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, ""));
}

TEST_F(EmojiTest, NameThatIsNoEmotionPassesTheBlockWithAnError) {
    StartRun({{"kid", {Program({Emoji("e", "grumpy")})}}});
    Step(2);
    // The block reports no start: its one line is the stop at the second step.
    EXPECT_THAT(Take(), ElementsAre("2 stop e@kid"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "grumpy"));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
}

}  // namespace
}  // namespace blocks_test
