// The editor as the creation screen's controller drives it: programs in and
// out (those not on screen kept unchanged), blocks described for its
// listeners, then-sections of a removed actor, and the editor locked.
#include "creation/editor_host/workspace_block_editor.h"

#include <gmock/gmock.h>

#include "editor/host/zodur_wrapper.h"
#include "editor/slots/block_slot.h"
#include "editor/slots/then_slot.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/workspace.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

// Sets a WorkspaceBlockEditor over the fixture's editor, so a test can act through the host and
// check the result on the editor's own workspace, mask and blocks.
class WorkspaceBlockEditorTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        host = std::make_unique<WorkspaceBlockEditor>(editor);
    }
    void TearDown() override {
        // The host was built on the fixture's editor, so it goes first, before the base class
        // takes down its part.
        host.reset();
        EditorFixture::TearDown();
    }
    std::unique_ptr<WorkspaceBlockEditor> host;
};

TEST_F(WorkspaceBlockEditorTest,
       TheFirstProgramIsEditedAndTheOthersComeBackUnchangedButScrolledUp) {
    KEvent shown(KEventType::onActorClicked, std::nullopt,
                 std::vector<BlockData>{Event("onActorClicked"), Rec("wait")}, 0);
    // The scroll position of 12 is there to be lost: it shows that a program off screen comes back
    // with its scroll reset.
    KEvent other(std::nullopt, std::nullopt, std::vector<BlockData>{Rec("emoji")}, 12);
    host->LoadEvents({shown, other}, false);
    // The record gave no WAIT_TIME; the block on screen fills in One.
    EXPECT_EQ(Shown(), "onActorClicked wait(WAIT_TIME=One)");
    // Changes the column behind the host's back, so the export below has to read the live
    // workspace and not the records that were loaded.
    editor.workspace->defaultSlot->Load({Rec("putDown")});
    std::vector<KEvent> out = host->ExportEvents();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].id, shown.id);
    EXPECT_EQ(out[0].type, KEventType::onActorClicked);
    EXPECT_EQ(Describe(*out[0].blocksData), "onActorClicked putDown");
    other.scrollPosition = 0;  // a reloaded tab starts at the top
    EXPECT_EQ(out[1], other);
    EXPECT_EQ(Describe(host->GetShownProgram()), "onActorClicked putDown");
}

TEST_F(WorkspaceBlockEditorTest, ResetGivesTwoEmptyProgramsTheFirstOnEnterSceneAndClearNone) {
    host->ResetEvents();
    std::vector<KEvent> out = host->ExportEvents();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, KEventType::onEnterScene);
    EXPECT_EQ(Describe(*out[0].blocksData), "onEnterScene");
    EXPECT_FALSE(out[1].type);
    EXPECT_NE(out[0].id, out[1].id);
    host->ClearEvents();
    EXPECT_TRUE(host->ExportEvents().empty());
    EXPECT_EQ(editor.workspace->eventButton->value(), "");
}

TEST_F(WorkspaceBlockEditorTest,
       BlocksAreDescribedWithTheirSectionsTargetAndARemovedActorsSectionsGo) {
    // Given as the second event, so it stays off screen. Its kid section must outlive the removal
    // of cat's.
    KEvent hidden(KEventType::onActorClicked, std::nullopt,
                  std::vector<BlockData>{Event("onActorClicked"), Rec("wait"), Then("cat", {}),
                                         Then("kid", {})},
                  0);
    host->LoadEvents({KEvent(KEventType::onEnterScene, std::nullopt,
                             std::vector<BlockData>{Event("onEnterScene"), Rec("wait"),
                                                    Then("cat", {Rec("putDown")})},
                             0),
                      hidden},
                     false);
    // MainBlocks leaves out the event, so index 0 is the wait block.
    Zodur::Block* wait = MainBlocks()[0];
    Zodur::Block* putDown = editor.workspace->thenSlots[0]->Blocks()[0];
    auto described = host->DescribeBlock(*wait);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->data.id, wait->id);
    // A block in the main column has no then-target; only putDown, inside cat's section, reports
    // one.
    EXPECT_FALSE(described->thenTarget);
    EXPECT_EQ(host->DescribeBlock(*putDown)->thenTarget, "cat");
    EXPECT_TRUE(host->DescribeBlock(*ToolboxBlock("emoji"))->isInToolbox);
    host->RemoveThenSections("cat");
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One)");
    // This wait has no WAIT_TIME, unlike the one on screen: the hidden program is edited as
    // records, and no block is made that would fill in a default.
    EXPECT_EQ(Describe(*host->ExportEvents()[1].blocksData), "onActorClicked wait then(target=kid)")
        << "the program not on screen loses its sections too";
}

TEST_F(WorkspaceBlockEditorTest, LockingMasksTheEditorAndFadesItsBlocks) {
    host->LoadEvents({KEvent(KEventType::onEnterScene, std::nullopt,
                             std::vector<BlockData>{Event("onEnterScene"), Rec("wait")}, 0)},
                     false);
    host->SetInteractable(false);
    // The fade takes time, so the alpha is read only after 0.3 s, when it has settled at one half.
    h->RunFor(0.3);
    EXPECT_TRUE(editor.mask->activeSelf());
    EXPECT_FALSE(editor.host->interactable);
    EXPECT_NEAR(MainBlocks()[0]->canvasGroup->alpha, 0.5f, 1e-4f);
    host->SetInteractable(true);
    // Unlocking drops the mask within the call; no frame is run before this check.
    EXPECT_FALSE(editor.mask->activeSelf());
    // Blocking the workspace is a separate switch: it hides the event chooser and stops the
    // workspace from taking the pointer.
    host->SetWorkspaceBlocking(true);
    EXPECT_FALSE(editor.workspace->eventButton->gameObject()->activeSelf());
    EXPECT_FALSE(editor.workspace->canvasGroup->blocksRaycasts);
    host->SetWorkspaceBlocking(false);
    EXPECT_TRUE(editor.workspace->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace editor_test
