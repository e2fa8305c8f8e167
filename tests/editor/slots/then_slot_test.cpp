// Slots and then-sections: columns made from records and read back, a
// then-section's record, its target asked for through the controller's pick,
// and the arrow that shows a section follows.
#include "editor/slots/then_slot.h"

#include <gmock/gmock.h>

#include "editor/blocks/c_block.h"
#include "editor/workspace/workspace.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

class SlotTest : public EditorFixture {
  protected:
    // Adds a section as the workspace does, then finds it among the slots under the content, where
    // the last one is taken as the newest. Adding a section also files a pick with the controller,
    // which the test has to answer.
    Zodur::ThenSlot* NewSection() {
        editor.workspace->AddThenSlot();
        auto sections =
            editor.workspace->content->gameObject()->GetComponentsInChildren<Zodur::ThenSlot>();
        return sections.empty() ? nullptr : sections.back();
    }
};

TEST_F(SlotTest, AColumnLoadsItsBlocksInOrderAndReadsBackOnlyBlocks) {
    Zodur::BlockSlot& slot = *editor.workspace->defaultSlot;
    slot.Load({Rec("wait"), Rec("loop", {}, std::vector<BlockData>{Rec("emoji"), Rec("putDown")}),
               Rec("putDown")});
    // Counts only the column's own blocks. The two inside the loop belong to its wrapSlot, so the
    // total here is three and not five.
    ASSERT_EQ(slot.Blocks().size(), 3u);
    auto* loop = dynamic_cast<Zodur::CBlock*>(slot.Blocks()[1]);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->wrapSlot->Blocks().size(), 2u);
    EXPECT_EQ(Describe(slot.GetAllBlocksData(false)),
              "wait(WAIT_TIME=One) loop(NUM=Infinity)[emoji(EMOJI_TYPE=LAUGH) putDown] putDown");
    // Something that is not a block in the column (the position line) is skipped.
    engine::GameObject* other = engine::GameObject::Create<engine::RectTransform>("Line");
    // Sits in the same content as the blocks but carries no block component, so the count read
    // back must stay at three.
    other->transform().SetParent(slot.content.get(), false);
    EXPECT_EQ(slot.GetAllBlocksData(false).size(), 3u);
    slot.Clear();
    EXPECT_TRUE(slot.Blocks().empty());
}

TEST_F(SlotTest, ASectionAsksForItsTargetAndGoesWhenTheFirstPickBringsNone) {
    Zodur::ThenSlot* section = NewSection();
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(controller->picks.size(), 1u);
    EXPECT_EQ(controller->picks[0].pickingType, PickingType::THEN);
    EXPECT_EQ(controller->picks[0].guideAudio, 0);
    // The pick names the actor it was asked for from, which is kid in this fixture.
    EXPECT_EQ(controller->picks[0].source.get(), kid);
    // A Ref turns false once its object is destroyed, so the check below never touches the raw
    // pointer, which is dangling by then.
    engine::Ref<Zodur::ThenSlot> kept(section);
    // A name that matches no actor counts as no target, just as a cancelled pick does.
    controller->AnswerPick("nobody");
    // The section is looked at a frame after the answer, once its removal has gone through.
    h->Frame();
    EXPECT_FALSE(kept) << "a section without target removes itself";
    EXPECT_TRUE(editor.workspace->thenSlots.empty());

    section = NewSection();
    controller->AnswerPick("cat");
    EXPECT_EQ(section->GetTarget(), cat);
    EXPECT_EQ(section->gameObject()->name, "Slot:1");
    // A later pick that brings none keeps the target.
    section->PromptTarget(nullptr, nullptr);
    controller->AnswerPick(std::nullopt);
    h->Frame();
    EXPECT_EQ(section->GetTarget(), cat);
}

TEST_F(SlotTest, ASectionIsOneThenRecordWithANewIdEachTime) {
    editor.workspace->Load({Event("onEnterScene"), Then("cat", {Rec("wait")})}, 0);
    ASSERT_EQ(editor.workspace->thenSlots.size(), 1u);
    Zodur::ThenSlot& section = *editor.workspace->thenSlots[0];
    // Without ids the record's id is empty. With true each call makes a new one, so two calls in a
    // row give records that differ.
    BlockData plain = section.GenerateThenBlock(false);
    EXPECT_TRUE(plain.id.empty());
    EXPECT_EQ(Describe({plain}), "then(target=cat)");
    EXPECT_NE(section.GenerateThenBlock(true).id, section.GenerateThenBlock(true).id);
    // GenerateThenBlock gives the bare then record; GetAllBlocksData puts the section's blocks
    // inside it. A plain column returns its blocks with no such wrapper.
    EXPECT_EQ(Describe(section.GetAllBlocksData(false)), "then(target=cat)[wait(WAIT_TIME=One)]");
}

TEST_F(SlotTest, ASectionRefusesRecordsThatAreNotOneThenForAnActorOnTheStage) {
    Zodur::ThenSlot* section = NewSection();
    // Gives the section a good target first, so the end of the test can show that a refused load
    // leaves it alone.
    controller->AnswerPick("cat");
    // Both records are then blocks, but a section takes exactly one, so two are refused with the
    // same message as a wrong kind.
    section->Load({Then("cat", {Rec("wait")}), Then("kid", {})});
    EXPECT_TRUE(
        h->LogContains(engine::LogLevel::Error, "Trying to load a non-then block into then slot"));
    // A single then block gets past the first check and fails on the second, because no actor is
    // called ghost.
    section->Load({Then("ghost", {Rec("wait")})});
    EXPECT_TRUE(
        h->LogContains(engine::LogLevel::Error, "Trying to load a then block without target"));
    EXPECT_TRUE(section->Blocks().empty());
    EXPECT_EQ(section->GetTarget(), cat);
}

TEST_F(SlotTest, TheArrowFadesInBeforeTheCallbackAndHidesAtOnceWithoutAnimation) {
    Zodur::BlockSlot& slot = *editor.workspace->defaultSlot;
    int called = 0;
    // The first argument shows or hides the arrow, and the last one says whether to skip the
    // animation. The callback runs once the style is in place.
    slot.SetStyle(
        true, [&] { ++called; }, false);
    // Still fading at 0.1 s and done by 0.25 s, so the callback has to come between the two
    // checks.
    h->RunFor(0.1);
    EXPECT_EQ(called, 0);
    EXPECT_LT(slot.thenArrow->color.a, 1.0f);
    h->RunFor(0.15);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(slot.thenArrow->color.a, 1.0f);
    EXPECT_EQ(slot.slotBackground->sprite, slot.backgroundWithThen);
    slot.SetStyle(
        false, [&] { ++called; }, true);
    // No frame has run since the call, so the callback came from inside SetStyle.
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(slot.thenArrow->gameObject()->activeSelf());
    EXPECT_EQ(slot.slotBackground->sprite, slot.defaultBackground);
}

}  // namespace
}  // namespace editor_test
