// Copying block programs: deep copies, with or without fresh ids.
#include "model/editor/block_data.h"

#include <gmock/gmock.h>

#include <set>

namespace {

// A tree of four blocks: the root holds head and loop, and loop holds inner. Head has no child
// list at all, which is not the same as an empty one.
BlockData Sample() {
    BlockData inner{"inner-id", BlockKind::COMMON, "wait", false, {{"WAIT_TIME", "One"}}, {{}}};
    BlockData loop{"loop-id", BlockKind::SURROUNDING, "loop", false, {{"NUM", "2"}}, {{inner}}};
    BlockData head{"head-id", BlockKind::EVENT, "onEnterScene", false, {}, std::nullopt};
    return BlockData{"then-id", BlockKind::THEN, "then", false, {{"target", "b"}}, {{head, loop}}};
}

// Goes depth first, a block before its children, and stops where the list is absent. For Sample
// the order is then-id, head-id, loop-id, inner-id.
void CollectIds(const BlockData& block, std::vector<std::string>& ids) {
    ids.push_back(block.id);
    if (block.childBlocks)
        for (const auto& child : *block.childBlocks) CollectIds(child, ids);
}

TEST(BlockDataTest, CloneWithoutNewIdsIsAnEqualIndependentCopy) {
    const BlockData source = Sample();
    BlockData copy = source.Clone(false);
    EXPECT_EQ(copy, source);
    EXPECT_FALSE((*copy.childBlocks)[0].childBlocks.has_value()) << "an absent list stays absent";
    (*(*copy.childBlocks)[1].childBlocks)[0].blockParams.Set("WAIT_TIME", "Four");
    // The edit went into inner, two levels down: child 1 of the root is loop, and its child 0 is
    // inner. A copy that shared any list on that path would show "Four" here.
    EXPECT_EQ((*(*source.childBlocks)[1].childBlocks)[0].blockParams.At("WAIT_TIME"), "One");
}

TEST(BlockDataTest, CloneWithNewIdsRenewsEveryIdOfTheTree) {
    const BlockData source = Sample();
    const BlockData copy = source.Clone(true);
    std::vector<std::string> before, after;
    CollectIds(source, before);
    CollectIds(copy, after);
    ASSERT_EQ(after.size(), 4u);
    // The set drops duplicates, so 4 old and 4 new ids add up to 8 only if the new ones differ
    // from the old and from one another.
    std::set<std::string> all(before.begin(), before.end());
    all.insert(after.begin(), after.end());
    EXPECT_EQ(all.size(), 8u);
    for (const auto& id : after) EXPECT_EQ(id.size(), 36u);
    BlockData sameButIds = copy;
    sameButIds.id = source.id;
    EXPECT_EQ(sameButIds.type, source.type);
    EXPECT_EQ(sameButIds.blockParams, source.blockParams);
}

TEST(BlockDataTest, ParametersKeepTheirOrderAndMissingKeysFail) {
    ParamMap params{{"TARGET", "a"}, {"DURATION", "1"}};
    // Setting a present key changes its value in place, so TARGET stays first; a new key such as
    // ANGLE goes to the end.
    params.Set("TARGET", "b");
    params.Set("ANGLE", "90");
    std::vector<std::string> keys;
    for (const auto& [key, value] : params) keys.push_back(key + "=" + value);
    EXPECT_THAT(keys, ::testing::ElementsAre("TARGET=b", "DURATION=1", "ANGLE=90"));
    EXPECT_THROW(params.At("NUM"), std::out_of_range);
}

TEST(BlockDataTest, KEventFillsAbsentIdAndDataAndClonesItsBlocks) {
    // This constructor turns a missing id into a fresh one and a missing list into an empty one.
    // The default constructor used for bare below leaves the list absent.
    KEvent made(KEventType::onActorClicked, std::nullopt, std::nullopt, 3.5f);
    EXPECT_EQ(made.id.size(), 36u);
    ASSERT_TRUE(made.blocksData.has_value());
    EXPECT_TRUE(made.blocksData->empty());

    KEvent program(KEventType::onEnterScene, std::string("program-id"), {{Sample()}}, 1);
    KEvent same = program.Clone(false);
    EXPECT_EQ(same, program);
    // The renewal reaches from the event's own id down into its blocks.
    KEvent renewed = program.Clone(true);
    EXPECT_NE(renewed.id, program.id);
    EXPECT_NE((*renewed.blocksData)[0].id, (*program.blocksData)[0].id);
    EXPECT_EQ(renewed.type, program.type);

    KEvent bare;
    EXPECT_FALSE(bare.Clone(true).blocksData.has_value()) << "no list is copied as none";
    EXPECT_STREQ(BlockKindName(BlockKind::THEN), "THEN");
    EXPECT_STREQ(KEventTypeName(KEventType::onEnterScene), "onEnterScene");
}

}  // namespace
