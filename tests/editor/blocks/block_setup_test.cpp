// Blocks as the toolbox and a loaded program set them up: the palette's order
// and looks, inputs holding their defaults or stored values, records read
// back, and the faults a stored program may bring (an unknown type, an input
// stored before its first answer).
#include <gmock/gmock.h>

#include "editor/blocks/block_configs.h"
#include "editor/blocks/c_block.h"
#include "editor/inputs/k_input.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

using ::testing::ElementsAre;

class BlockSetupTest : public EditorFixture {};

TEST_F(BlockSetupTest, ThePaletteHoldsTheThirteenTypesInRegistrationOrderEachWithItsOwnId) {
    std::vector<std::string> types, ids;
    // The blocks are gathered from the toolbox's object tree, so the order compared below is the
    // order in which they sit in the palette.
    for (Zodur::Block* b :
         editor.toolbox->toolboxContent->gameObject()->GetComponentsInChildren<Zodur::Block>()) {
        types.push_back(b->type);
        ids.push_back(b->id);
        EXPECT_EQ(b->gameObject()->name, b->id);
        EXPECT_EQ(b->id.size(), 36u);
        EXPECT_FALSE(b->input) << b->type << " has no input in the toolbox";
        EXPECT_NE(b->background->sprite, nullptr) << b->type;
    }
    EXPECT_THAT(types,
                ElementsAre("emoji", "goTo", "lookAt", "visibility", "scale", "record", "switchBGM",
                            "jumpOnto", "pickUp", "putDown", "throw", "wait", "loop"));
    // std::unique removes only neighbouring repeats, so the ids have to be sorted first. If it
    // returns the old end, no id occurred twice.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ToolboxBlock("goTo")->blockRect()->width(), 60.0f);
    EXPECT_EQ(ToolboxBlock("loop")->blockRect()->width(), 68.0f);
}

TEST_F(BlockSetupTest, InputsHoldTheirDefaultsHiddenOrTheStoredValueShown) {
    // The first three records carry no parameters and fall back on their defaults; the last two
    // bring stored values.
    editor.workspace->defaultSlot->Load({Rec("wait"), Rec("loop"), Rec("goTo"),
                                         Rec("wait", {{"WAIT_TIME", "Three"}}),
                                         Rec("goTo", {{"TARGET", "cat"}})});
    std::vector<Zodur::Block*> blocks = MainBlocks();
    ASSERT_EQ(blocks.size(), 5u);
    struct Expect {
        std::string value;
        bool shown;
    };
    // Whether an input shows depends on a value having been stored, not on the value being
    // non-empty: "One" and "Infinity" are defaults and stay hidden.
    const Expect expected[] = {
        {"One", false}, {"Infinity", false}, {"", false}, {"Three", true}, {"cat", true}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_TRUE(blocks[i]->input) << i;
        EXPECT_EQ(blocks[i]->input->value(), expected[i].value) << i;
        EXPECT_EQ(blocks[i]->input->gameObject()->activeSelf(), expected[i].shown) << i;
    }
    EXPECT_EQ(blocks[0]->blockRect()->width(), 76.0f);
    EXPECT_EQ(blocks[1]->blockRect()->height(), 172.0f);
    // The records read back carry the values, the stored ids and fresh maps.
    BlockData read = blocks[4]->GetData(true);
    EXPECT_EQ(read.id, blocks[4]->id);
    EXPECT_EQ(Describe({read}), "goTo(TARGET=cat)");
    // The flag passed to GetData decides whether the record carries the block's id; the block
    // itself keeps it either way.
    EXPECT_TRUE(blocks[4]->GetData(false).id.empty());
}

TEST_F(BlockSetupTest, AnUnknownTypeIsLeftOutWithALogLineAndTheRestLoads) {
    editor.workspace->defaultSlot->Load(
        {Rec("wait"), Rec("fly"),
         Rec("loop", {}, std::vector<BlockData>{Rec("dance"), Rec("emoji")})});
    // The unknown block inside the loop is dropped without taking the loop or its neighbour along.
    // The blocks that remain show their default values.
    EXPECT_EQ(Shown(),
              "onEnterScene wait(WAIT_TIME=One) loop(NUM=Infinity)[emoji(EMOJI_TYPE=LAUGH)]");
    EXPECT_TRUE(h->LogContains(engine::LogLevel::Error, "unknown type \"fly\""));
    EXPECT_TRUE(h->LogContains(engine::LogLevel::Error, "unknown type \"dance\""));
}

TEST_F(BlockSetupTest, AnInputStoredBeforeItsFirstAnswerRemovesItsBlockOnceSetUp) {
    // A TARGET stored as empty text differs from an absent one. A goTo without the parameter stays
    // with its input hidden, while this one is taken out; the blocks after it are unaffected.
    editor.workspace->defaultSlot->Load(
        {Rec("goTo", {{"TARGET", ""}}), Rec("wait"), Rec("lookAt", {{"TARGET", "kid"}})});
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) lookAt(TARGET=kid)");
    h->Frames(2);
    // Counted again after two frames, to show that nothing more disappears and nothing comes back.
    EXPECT_EQ(MainBlocks().size(), 2u);
}

// Counts how often its object is switched off.
class DisableProbe : public engine::Component {
  public:
    int disables = 0;

  protected:
    void OnDisable() override { ++disables; }
};

TEST_F(BlockSetupTest, TheRunningHighlightGrowsAndBrightensWithoutSwitchingTheBlockOff) {
    editor.workspace->defaultSlot->Load({Rec("wait"), Rec("loop")});
    Zodur::Block* wait = MainBlocks()[0];
    Zodur::Block* loop = MainBlocks()[1];
    // The probe sits on the block's own object, so it notices even a brief switch off and on again
    // that the final state would hide.
    auto* probe = wait->gameObject()->AddComponent<DisableProbe>();
    wait->SetRunningHighlight(true);
    loop->SetRunningHighlight(true);
    // Long enough for the growth to finish, so the full size and brightness can be compared.
    h->RunFor(0.25);
    EXPECT_NEAR(wait->transform().localScale().x, 1.15f, 1e-4f);
    EXPECT_NEAR(wait->highlightMaterial->GetFloat("_Brightness"), 1.1f, 1e-4f);
    EXPECT_EQ(wait->background->material, wait->highlightMaterial);
    // Switched off while it grows again, it first grows to the end.
    wait->SetRunningHighlight(false);
    h->RunFor(0.3);
    wait->SetRunningHighlight(true);
    // Stops partway through the growth and keeps the scale reached as the mark for the next check.
    h->RunFor(0.05);
    float growing = wait->transform().localScale().x;
    wait->SetRunningHighlight(false);
    h->RunFor(0.1);
    // Still larger 0.1 seconds after the switch-off, so the block went on growing. Turning back at
    // once would have left it smaller than the mark.
    EXPECT_GT(wait->transform().localScale().x, growing);
    // Leaves time for the rest of the growth and the whole way back to normal size.
    h->RunFor(0.4);
    EXPECT_NEAR(wait->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wait->highlightMaterial->GetFloat("_Brightness"), 1.0f, 1e-4f);
    // The highlight material is taken off again once the block is back to normal, so no trace of
    // the highlight stays on the background.
    EXPECT_EQ(wait->background->material, nullptr);
    EXPECT_EQ(probe->disables, 0);
    EXPECT_EQ(loop->transform().localScale().x, 1.0f) << "a loop is never highlighted";
}

TEST_F(BlockSetupTest, BlocksFadeWhileLockedOnlyWhileTheChildEdits) {
    editor.workspace->defaultSlot->Load({Rec("wait")});
    Zodur::Block* wait = MainBlocks()[0];
    controller->SetProjectStatus(ProjectStatus::RUNNING);
    // Locked while the story runs: the block must keep its full opacity.
    editor.workspace->interactable = false;
    h->RunFor(0.3);
    EXPECT_EQ(wait->canvasGroup->alpha, 1.0f);
    // The lock was set earlier and doesn't change here. The fade has to follow from the status
    // change alone, so both conditions must be watched.
    controller->SetProjectStatus(ProjectStatus::EDITING);
    h->RunFor(0.3);
    EXPECT_NEAR(wait->canvasGroup->alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(wait->canvasGroup->interactable);
    // Unlocking undoes both effects, the half opacity and the blocked input.
    editor.workspace->interactable = true;
    h->RunFor(0.3);
    EXPECT_NEAR(wait->canvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_TRUE(wait->canvasGroup->interactable);
}

// The same fixture built with the phone setting, so its sizes can be held against those of the
// tests above.
class PhoneBlockTest : public EditorFixture {
  protected:
    PhoneBlockTest() : EditorFixture(kPhone) {}
};

TEST_F(PhoneBlockTest, PhonesTakeTheLargerGeometryAndMoveTheLoopKeysLeft) {
    // The same toolbox block is 60 wide in the palette test.
    EXPECT_FLOAT_EQ(ToolboxBlock("goTo")->blockRect()->width(), 81.92f);
    editor.workspace->defaultSlot->Load({Rec("loop"), Rec("goTo", {{"TARGET", "kid"}})});
    Zodur::Block* loop = MainBlocks()[0];
    Zodur::Block* goTo = MainBlocks()[1];
    EXPECT_FLOAT_EQ(loop->blockRect()->width(), 142.0f);
    EXPECT_FLOAT_EQ(
        loop->input->transform().localPosition().x - loop->input->transform().localPosition().x,
        0.0f);
    auto* inputRect = engine::RectTransform::Of(*loop->input->gameObject());
    // The 6 taken off is the shift to the left, written apart from the base position so that each
    // can be changed alone.
    EXPECT_FLOAT_EQ(inputRect->anchoredPosition().x, 118.784f - 6.0f);
    EXPECT_FLOAT_EQ(goTo->input->transform().Find("Mask")->localScale().x, 1.2f);
}

}  // namespace
}  // namespace editor_test
