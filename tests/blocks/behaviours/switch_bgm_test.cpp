// "switchBGM" run from programs on a stage, step by step: in a story run the
// track changes (or stops) and the block passes at once; a debug run of the one
// block holds it for a preview that fades the track in and out, after which the
// music is back at its level, also when the preview is stopped by hand.
#include <gmock/gmock.h>

#include "framework/audio/bgm_controller.h"
#include "tests/blocks/sound_blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class SwitchBGMTest : public SoundBlocksFixture {
  protected:
    static BlockData Switch(const std::string& id) {
        return Block("s", "switchBGM", {{"BGM_ID", id}});
    }
    static int Track() { return BGMController::instance()->currentBgmId; }
};

struct RunCase {
    const char* id;
    int track;    // current afterwards
    bool sounds;  // a track is heard afterwards
};

class SwitchBGMRunTest : public SwitchBGMTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SwitchBGMRunTest, StoryRunSwitchesAtOnceAndPasses) {
    const RunCase& c = GetParam();
    StartRun({{"kid", {Program({Switch(c.id)})}}});
    Step();
    EXPECT_EQ(Track(), c.track);
    EXPECT_EQ(MusicLevel() > 0.0f, c.sounds);
    if (c.sounds) EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start s@kid", "2 stop s@kid"));
}

INSTANTIATE_TEST_SUITE_P(Ids, SwitchBGMRunTest,
                         ::testing::Values(RunCase{"1005", 1005, true},
                                           RunCase{"1002", 1002, true},  // already playing
                                           RunCase{"0", 0, false},
                                           RunCase{"1099", 1002, true}));  // not in the table

TEST_F(SwitchBGMTest, SameTrackGoesOnWhereItWas) {
    Step(30);
    const double before = BGMController::instance()->audioSource->time();
    StartRun({{"kid", {Program({Switch("1002")})}}});
    Step();
    EXPECT_GT(BGMController::instance()->audioSource->time(), before) << "not restarted";
}

TEST_F(SwitchBGMTest, PreviewFadesTheTrackInAndOutThenTheMusicIsBack) {
    DebugSingle("kid", Switch("1005"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start s@kid expecting 10"));
    EXPECT_EQ(Track(), 1005);
    struct Moment {
        int step;
        float level;
    };
    // The preview began at step 1: in over two seconds, out over the last two.
    for (Moment m : {Moment{61, 0.2f}, Moment{300, 0.4f}, Moment{541, 0.2f}, Moment{595, 0.02f}}) {
        Step(m.step - step);
        EXPECT_THAT(MusicLevel(), FloatNear(m.level, 0.01f)) << "step " << m.step;
    }
    EXPECT_EQ(StepUntilLines(), 604);
    EXPECT_THAT(lines, ElementsAre("604 stop s@kid"));
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f) << "not left near silence";
    EXPECT_EQ(Track(), 1005);
}

TEST_F(SwitchBGMTest, PreviewOfSilenceHoldsASecondAndLeavesTheLevelForTheNextTrack) {
    DebugSingle("kid", Switch("0"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start s@kid expecting 1"));
    EXPECT_EQ(MusicLevel(), -1.0f);
    EXPECT_EQ(StepUntilLines(), 64);
    Step(61);
    BGMController::instance()->Play(1003);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
}

TEST_F(SwitchBGMTest, PreviewStoppedByHandPutsTheMusicBack) {
    DebugSingle("kid", Switch("1005"));
    Step(541);
    EXPECT_THAT(MusicLevel(), FloatNear(0.2f, 0.01f));
    manager.Stop();
    Step(61);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
}

TEST_F(SwitchBGMTest, IdThatIsNoWholeNumberPassesTheBlockWithAnError) {
    for (const char* id : {"", "1005.0", "music", " 1005", "99999999999"}) {
        SCOPED_TRACE(id);
        manager.Stop();
        h.ClearLog();
        Take();
        StartRun({{"kid", {Program({Switch(id)})}}});
        Step(2);
        EXPECT_THAT(Take(), ElementsAre("2 stop s@kid"));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "whole number"));
        EXPECT_EQ(Track(), 1002);
    }
}

}  // namespace
}  // namespace blocks_test
