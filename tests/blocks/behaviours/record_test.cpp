// "record" run from programs on a stage, step by step: an actor speaks its
// recorded voice for the clip's length with the talking body and mouth while the
// music is lowered; the music comes back only when the last voice has ended; a
// newer state breaks a voice; a voice the project lacks passes the block.
#include <gmock/gmock.h>

#include "framework/audio/bgm_controller.h"
#include "framework/audio/sound_controller.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/sound_blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays clips of two known lengths and checks the talking state, the animation trigger, the mouth,
// the number of running voices and the music level at exact steps. Sixty steps make a second, and
// the logged step numbers count from the start of a run.
class RecordTest : public SoundBlocksFixture {
  protected:
    void SetUp() override {
        SoundBlocksFixture::SetUp();
        // These lengths fix the step numbers the tests expect: 1.5 seconds are 90 steps and the
        // block stops at step 94, 0.5 seconds are 30 steps and it stops at 34. A changed length
        // means working them out again.
        voiceClips["voice-long"] = Clip("voice-long", 1.5);
        voiceClips["voice-short"] = Clip("voice-short", 0.5);
    }
    static BlockData Record(const std::string& id, const std::string& wave) {
        return Block(id, "record", {{"WAVE_ID", wave}});
    }
    static FaceType::Mouth Mouth(KActor* a) { return a->faceHandler->currentMouth; }
    static std::string Trigger(KActor* a) { return a->animator->GetCurrentTrigger(); }
    static bool Talks(KActor* a) {
        return KActorStateExtends::HasState(a, KActorState::TALK, false);
    }
    // Counts the voices of all actors together, so two speakers give 2.
    static int Voices() { return SoundController::instance()->GetRecordCount(); }
};

TEST_F(RecordTest, ActorSpeaksForTheClipsLengthWithTheMusicLowered) {
    // Set before the run, so that the block has a known mouth to put back at its end.
    kid->faceHandler->SwitchMouth(FaceType::Mouth::HAPPY);
    StartRun({{"kid", {Program({Record("r", "voice-long")})}}});
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start r@kid expecting 1.5"));
    Step();
    EXPECT_TRUE(Talks(kid));
    EXPECT_EQ(Trigger(kid), "talk");
    EXPECT_EQ(Mouth(kid), FaceType::Mouth::TALK);
    EXPECT_EQ(Voices(), 1);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.1f);

    EXPECT_EQ(StepUntilLines(), 94) << "90 steps of voice after the start";
    EXPECT_THAT(lines, ElementsAre("94 stop r@kid"));
    EXPECT_FALSE(Talks(kid));
    EXPECT_EQ(Trigger(kid), "idle");
    EXPECT_EQ(Mouth(kid), FaceType::Mouth::HAPPY) << "the mouth it had before";
    EXPECT_EQ(Voices(), 0);
    EXPECT_LT(MusicLevel(), 0.2f) << "the music fades up, it does not jump";
    // One second of steps and one more brings the fade to its end; an exact check any sooner could
    // catch the level on its way.
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
}

TEST_F(RecordTest, EveryKindSpeaksThoughOnlyFacesMoveTheirMouth) {
    for (KActor* actor : {pal, crate}) {
        SCOPED_TRACE(actor->GetId());
        manager.Stop();
        StartRun({{actor->GetId(), {Program({Record("r", "voice-short")})}}});
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("1 start r@" + actor->GetId() + " expecting 0.5"));
        EXPECT_TRUE(Talks(actor));
        EXPECT_EQ(Voices(), 1);
        EXPECT_EQ(StepUntilLines(), 34);
        EXPECT_TRUE(KActorStateExtends::isEmptyState(actor));
    }
}

TEST_F(RecordTest, MusicComesBackOnlyAfterTheLastOfTwoVoices) {
    StartRun({{"kid", {Program({Record("r1", "voice-long")})}},
              {"pal", {Program({Record("r2", "voice-short")})}}});
    // Both voices start together. The short one stops at step 34, before the check at 2 + 40 = 42,
    // and the long one at 94, before the check at 42 + 55 = 97.
    Step(2);
    EXPECT_EQ(Voices(), 2);
    Step(40);  // the pal's voice has ended
    EXPECT_EQ(Voices(), 1);
    EXPECT_FALSE(Talks(pal));
    EXPECT_FLOAT_EQ(MusicLevel(), 0.1f) << "the kid still speaks";
    Step(55);  // and now the kid's
    EXPECT_EQ(Voices(), 0);
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
}

TEST_F(RecordTest, NewerStateBreaksTheVoiceRestoringMouthAndMusic) {
    StartRun({{"kid", {Program({Record("r", "voice-long")})}}});
    Step(20);
    // Drops the start line of the record block, so that the next Take holds only what follows the
    // added block.
    Take();
    manager.AddDynamicBlocks("kid", {Block("e", "emoji", {{"EMOJI_TYPE", "happy"}})});
    Step(2);
    // The match is exact: the emoji starts on step 21, the first after it was added, and no stop
    // line of the broken record block has come by step 22.
    EXPECT_THAT(Take(), ElementsAre("21 start e@kid expecting 2"));
    EXPECT_FALSE(Talks(kid));
    EXPECT_EQ(Voices(), 0) << "the voice stopped with its block";
    EXPECT_EQ(Trigger(kid), "happy");
    EXPECT_EQ(Mouth(kid), FaceType::Mouth::HAPPY);
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
}

TEST_F(RecordTest, StoppedRunSilencesTheVoiceAndPutsTheMusicBack) {
    StartRun({{"kid", {Program({Record("r", "voice-long")})}}});
    Step(20);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.1f);
    manager.Stop();
    SoundController::instance()->Stop();  // as the creation screen does when a run stops
    // Read with no step in between, so the silence must be immediate; only the music needs steps
    // to fade back.
    EXPECT_EQ(Voices(), 0);
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f) << "not left low for the editing that follows";
}

TEST_F(RecordTest, VoiceTheProjectLacksPassesTheBlockWithAnError) {
    for (const char* wave : {"voice-gone", ""}) {
        SCOPED_TRACE(wave);
        manager.Stop();
        // Cleared each round, or the error of the first wave could satisfy the check for the
        // second.
        h.ClearLog();
        StartRun({{"kid", {Program({Record("r", wave)})}}});
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("1 start r@kid", "2 stop r@kid"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, std::string("音频不存在") + wave));
        EXPECT_TRUE(KActorStateExtends::isEmptyState(kid));
        // Only two steps have passed, too few for a fade back up, so the full level means the
        // music was not lowered at all.
        EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
    }
}

}  // namespace
}  // namespace blocks_test
