/*
 * Checks StoryCompiler's static functions on small programs built in memory. Events made by the
 * fixture's helpers go in, and the resulting block lists, names or counts are compared with the
 * blocks they came from. Compiling and debug runs return new lists, while removing hand-overs
 * edits the events passed in, so that test reads its result from its own input. Searching and
 * removing both have to reach blocks nested in loops.
 */
#include "creation/controller/story_compiler.h"

#include <gtest/gtest.h>

#include "tests/creation/controller_fixture.h"

namespace creation_test {
namespace {

TEST(StoryCompiler, CompilesEachProgramAsItStandsInOrder) {
    KEvent entered = Program(KEventType::onEnterScene, {Block("a", "emoji")});
    KEvent tapped = Program(KEventType::onActorClicked, {Loop("l", "2", {Block("b", "wait")})});
    KEvent empty(std::nullopt, std::nullopt, std::nullopt, 0);
    // An event with no program at all still has to yield a list, an empty one, so that
    // compiledBlocks[i] keeps matching the i-th event passed in.
    empty.blocksData.reset();

    HeartStruct::CompiledEntity entity =
        StoryCompiler::CompileActor("actor", {entered, tapped, empty});

    EXPECT_EQ(entity.entityId, "actor");
    ASSERT_EQ(entity.compiledBlocks.size(), 3u);
    EXPECT_EQ(entity.compiledBlocks[0], *entered.blocksData);
    EXPECT_EQ(entity.compiledBlocks[1], *tapped.blocksData);
    EXPECT_TRUE(entity.compiledBlocks[2].empty());
}

TEST(StoryCompiler, ADebugRunOfOneBlock) {
    const BlockData goTo = Block("g", "goTo", {{"TARGET", "(1.0, 0.0, 2.0)"}});

    // Alone: the block with its id.
    auto alone = StoryCompiler::SingleBlockDebugRun({goTo, false, std::nullopt});
    ASSERT_TRUE(alone);
    EXPECT_EQ(*alone, HeartStruct::BlockList{goTo});

    // In a then-section: handed over to the section's target in a new THEN block.
    auto handedOver = StoryCompiler::SingleBlockDebugRun({goTo, false, "friend"});
    ASSERT_TRUE(handedOver);
    ASSERT_EQ(handedOver->size(), 1u);
    const BlockData& then = handedOver->front();
    EXPECT_EQ(then.kind, BlockKind::THEN);
    EXPECT_EQ(then.type, "then");
    EXPECT_EQ(then.blockParams.At("target"), "friend");
    // The id is made during the call and can't be known beforehand, so only its length is checked.
    EXPECT_EQ(then.id.size(), 36u);
    EXPECT_EQ(then.childBlocks, std::vector<BlockData>{goTo});

    // A loop has no debug run of its own.
    EXPECT_FALSE(StoryCompiler::SingleBlockDebugRun({Loop("l", "3", {goTo}), false, std::nullopt}));
}

TEST(StoryCompiler, TheActorsInColourDuringAStep) {
    struct Case {
        ParamMap params;
        std::vector<std::string> shown;
    };
    // The block's own actor comes first in each result. A target adds a second one only when it
    // names an actor: a position in brackets, an empty text and an absent parameter all leave "me"
    // alone.
    const Case cases[] = {
        {{{"TARGET", "friend"}}, {"me", "friend"}},
        {{{"TARGET", "(1.0, 0.0, 2.0)"}}, {"me"}},
        {{{"EMOJI_TYPE", "HAPPY"}}, {"me"}},
        {{{"TARGET", ""}}, {"me"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryCompiler::ActorsInStep(Block("b", "goTo", c.params), "me"), c.shown);
}

TEST(StoryCompiler, TheWaitClockShowsTheOptionOrNothing) {
    struct Case {
        const char* value;
        int seconds;
    };
    // Option words match in any letter case. An unknown word and an absent parameter both give -1,
    // which stands for no clock.
    const Case cases[] = {{"One", 1}, {"four", 4}, {"THREE", 3}, {"Sometime", -1}, {nullptr, -1}};
    for (const Case& c : cases) {
        ParamMap params;
        if (c.value) params.Set("WAIT_TIME", c.value);
        EXPECT_EQ(StoryCompiler::WaitClockSeconds(Block("w", "wait", params)), c.seconds)
            << (c.value ? c.value : "(absent)");
    }
}

TEST(StoryCompiler, RemovesHandOversToAnActorAtAnyDepth) {
    std::vector<KEvent> events{
        Program(KEventType::onEnterScene,
                {Then("t1", "gone", {Block("a", "emoji")}), Then("t2", "stays", {}),
                 Loop("l", "2", {Then("t3", "gone", {}), Block("b", "wait")})}),
        Program(KEventType::onActorClicked, {Then("t4", "gone", {})}),
    };

    // The three are t1, t3 inside the loop, and t4 in the second event; t2 names another target.
    // Block "a" goes with t1 rather than moving up into its place.
    EXPECT_EQ(StoryCompiler::RemoveThenSections(events, "gone"), 3);

    const auto& first = *events[0].blocksData;
    ASSERT_EQ(first.size(), 3u);  // the EVENT block, t2, the loop
    EXPECT_EQ(first[1].id, "t2");
    EXPECT_EQ(first[2].childBlocks->size(), 1u);
    EXPECT_EQ(events[1].blocksData->size(), 1u);
}

TEST(StoryCompiler, FindsTheOtherBlocksThatNameAVoiceClip) {
    const std::vector<KEvent> events{
        Program(KEventType::onEnterScene,
                {Block("r1", "record", {{"WAVE_ID", "clip"}}),
                 Loop("l", "2", {Block("r2", "record", {{"WAVE_ID", "clip"}})})})};

    EXPECT_TRUE(StoryCompiler::NamesVoiceClip(events, "clip", "r1"));  // r2 in the loop
    EXPECT_FALSE(StoryCompiler::NamesVoiceClip(events, "other", ""));
    const std::vector<KEvent> one{
        Program(KEventType::onEnterScene, {Block("r1", "record", {{"WAVE_ID", "clip"}})})};
    // The block whose id is passed in doesn't count, and here it is the only one naming the clip.
    EXPECT_FALSE(StoryCompiler::NamesVoiceClip(one, "clip", "r1"));
}

}  // namespace
}  // namespace creation_test
