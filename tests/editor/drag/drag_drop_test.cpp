// Drag and drop with the harness's pointer: where the line puts a block
// (above, below or inside a loop; loops never inside loops), the line's
// pictures, a block put back where it was, drops outside deleted, scrolling
// at the edges, taps, and no drag while the child is not editing.
#include <gmock/gmock.h>

#include "editor/blocks/block_configs.h"
#include "editor/blocks/c_block.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/drag/block_dragger.h"
#include "editor/drag/position_line.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

using ::testing::ElementsAre;

// What the editor's bus said, one line per event.
class BusRecorder : public std::enable_shared_from_this<BusRecorder> {
  public:
    std::vector<std::string> lines;
    // Kept apart from the constructor because an object has no shared owner until make_shared has
    // returned. The bus belongs to the running engine, so the harness must exist before this is
    // called.
    void Listen() {
        auto& bus = Zodur::EventBus::GetInstance();
        bus.dragStart.AddListener({this, &BusRecorder::OnStart});
        bus.dragEnd.AddListener({this, &BusRecorder::OnEnd});
        bus.blockClick.AddListener({this, &BusRecorder::OnClick});
    }
    void OnStart(Zodur::Event<Zodur::DragStartArgs>&, const Zodur::DragStartArgs& a) {
        // A wait taken from the palette reads "start wait from toolbox", one already in the
        // program "start wait". Where the block came from stands only in the start line; the end
        // line adds just whether it was deleted.
        lines.push_back("start " + a.block->type + (a.isFromToolbox ? " from toolbox" : ""));
    }
    void OnEnd(Zodur::Event<Zodur::DragEndArgs>&, const Zodur::DragEndArgs& a) {
        lines.push_back("end " + a.block->type + (a.willDelete ? " deleted" : ""));
    }
    void OnClick(Zodur::Event<Zodur::BlockClickArgs>&, const Zodur::BlockClickArgs& a) {
        lines.push_back("click " + a.block->type + (a.isInToolbox ? " in toolbox" : ""));
    }
};

class DragDropTest : public EditorFixture {
  protected:
    // The base goes first because it makes the harness, and with it the engine whose bus the
    // recorder listens to.
    void SetUp() override {
        EditorFixture::SetUp();
        bus = std::make_shared<BusRecorder>();
        bus->Listen();
    }
    // The event record is put in front here, so tests list only the blocks below it. MainBlocks()
    // leaves it out as well: after loading a wait and a putDown, index 0 is the wait. Another call
    // in the same test replaces the program.
    void LoadMain(std::vector<BlockData> blocks) {
        blocks.insert(blocks.begin(), Event("onEnterScene"));
        editor.workspace->Load(blocks, 0);
        h->Frames(2);
    }
    // An index past the end throws; a block that is not a loop gives null.
    Zodur::CBlock* LoopAt(std::size_t i) {
        return dynamic_cast<Zodur::CBlock*>(MainBlocks().at(i));
    }
    // Presses, starts sideways and moves to the point without releasing.
    void Hold(engine::GameObject& from, glm::vec2 to) {
        h->PressAt(Centre(from));
        h->MoveBy({-24.0f, 0.0f}, 2);
        // The way is measured from where the sideways start left the pointer, so that start does
        // not shift the end point.
        h->MoveBy(to - h->pointerPosition(), 4);
        h->Frame();
    }
    // Ends a drag that Hold began. The wait covers the settling, so that Shown() reads the
    // finished program.
    void Drop() {
        h->Release();
        h->RunFor(0.25);
        h->Frames(2);
    }
    // A point of the block at a height from its top, in canvas units.
    glm::vec2 FromTop(Zodur::Block& block, float units) {
        Layout();
        // Screen y grows upwards from the block's centre. In a block 76 units high, 10 from the
        // top is 38 - 10 = 28 units above the centre and 66 is 28 below it; Scale() turns units
        // into screen distance.
        float half = block.blockRect()->height() * 0.5f;
        return Centre(block) + glm::vec2(0, (half - units) * Scale());
    }
    Zodur::PositionLine& line() { return *editor.dragger->positionLine; }

    std::shared_ptr<BusRecorder> bus;
};

TEST_F(DragDropTest, AroundALoopTheBandsSayAboveBelowOrInside) {
    struct Case {
        const char* what;
        const char* dragged;
        float fromTop;  // canvas units from the loop's top; negative: from its bottom
        const char* program;
    };
    // The sums count 51 units for the loop's part above its inner column and 76 for the wait
    // inside. So 51 + 20 lies 20 units into the wait, and 51 + 76 + 10 lies 10 units below it.
    const Case cases[] = {
        {"top band", "putDown", 10, "putDown loop(NUM=Infinity)[wait(WAIT_TIME=One)]"},
        {"bottom band", "putDown", -10, "loop(NUM=Infinity)[wait(WAIT_TIME=One)] putDown"},
        {"middle, over the inner block's upper half", "putDown", 51 + 20,
         "loop(NUM=Infinity)[putDown wait(WAIT_TIME=One)]"},
        {"middle, below the inner blocks", "putDown", 51 + 76 + 10,
         "loop(NUM=Infinity)[wait(WAIT_TIME=One) putDown]"},
        {"a loop over the middle", "loop", 51 + 76 + 10, "loop(NUM=Infinity)[wait(WAIT_TIME=One)]"},
        {"a loop over the top band", "loop", 10,
         "loop(NUM=Infinity) loop(NUM=Infinity)[wait(WAIT_TIME=One)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records carry no parameters; NUM=Infinity and WAIT_TIME=One in the expected programs
        // are what the blocks show when none are given.
        LoadMain({Rec("loop", {}, std::vector<BlockData>{Rec("wait")})});
        h->Frames(2);
        Zodur::CBlock* loop = LoopAt(0);
        float height = loop->blockRect()->height();
        // A negative value counts back from the lower edge: -10 on a loop 200 units high becomes
        // 190 from its top.
        float units = c.fromTop >= 0 ? c.fromTop : height + c.fromTop;
        Drag(*ToolboxBlock(c.dragged), FromTop(*loop, units));
        h->Frames(2);
        EXPECT_EQ(Shown(), std::string("onEnterScene ") + c.program);
    }
    // Each drag adds two lines, a start and an end, so the last four belong to the last two cases.
    // Those must stay last and in this order: the loop refused by the middle, then the loop
    // accepted above.
    EXPECT_EQ(bus->lines.back(), "end loop");
    EXPECT_THAT(std::vector<std::string>(bus->lines.end() - 4, bus->lines.end() - 2),
                ElementsAre("start loop from toolbox", "end loop deleted"));
}

TEST_F(DragDropTest, TheLineShowsItsUpAndDownPicturesAtALoopsEdges) {
    LoadMain({Rec("loop", {}, std::vector<BlockData>{Rec("wait"), Rec("emoji")}), Rec("putDown")});
    Zodur::CBlock* loop = LoopAt(0);
    Zodur::Block* last = MainBlocks()[1];
    Zodur::Block& inner0 = *loop->wrapSlot->Blocks()[0];
    Zodur::Block& inner1 = *loop->wrapSlot->Blocks()[1];
    // One drag lasts from here to Drop(); the moves between only shift the held block. Each point
    // is measured anew, just before the move to it.
    Hold(*ToolboxBlock("wait")->gameObject(), FromTop(inner0, 10));
    EXPECT_EQ(line().image->sprite, line().upSprite) << "at the top of a loop's column";
    h->MoveTo(FromTop(inner1, 66));
    EXPECT_EQ(line().image->sprite, line().downSprite) << "at its bottom";
    h->MoveTo(FromTop(*last, 10));
    EXPECT_EQ(line().image->sprite, line().upSprite) << "just below a loop";
    h->MoveTo(FromTop(*last, 66));
    EXPECT_EQ(line().image->sprite, line().normalSprite);
    Drop();
    EXPECT_EQ(
        Shown(),
        "onEnterScene loop(NUM=Infinity)[wait(WAIT_TIME=One) emoji(EMOJI_TYPE=LAUGH)] putDown "
        "wait(WAIT_TIME=One)");
}

TEST_F(DragDropTest, ABlockReleasedOverItsOldPlaceOrJustBelowItStaysThere) {
    // At 0 the block is released over its own centre. At 50 the point is past the lower edge of a
    // block 76 units high, 38 of which lie below the centre.
    for (float below : {0.0f, 50.0f}) {
        LoadMain({Rec("wait"), Rec("putDown"), Rec("emoji")});
        Zodur::Block* middle = MainBlocks()[1];
        std::string id = middle->id;
        Drag(*middle, Centre(*middle) - glm::vec2(0, below * Scale()));
        EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) putDown emoji(EMOJI_TYPE=LAUGH)")
            << below;
        // The same id shows that the block itself came back, not a new one of the same type.
        EXPECT_EQ(MainBlocks()[1]->id, id);
    }
    EXPECT_THAT(bus->lines,
                ElementsAre("start putDown", "end putDown", "start putDown", "end putDown"));
}

TEST_F(DragDropTest, ABlockDroppedWhereNothingTakesItIsDeleted) {
    LoadMain({Rec("wait"), Rec("putDown")});
    // A Ref can still be asked after the drag whether its block exists; a raw pointer could not.
    engine::Ref<Zodur::Block> wait(MainBlocks()[0]);
    Drag(*wait, Centre(*editor.toolbox->gameObject()));
    EXPECT_FALSE(wait);
    EXPECT_EQ(Shown(), "onEnterScene putDown");
    EXPECT_THAT(bus->lines, ElementsAre("start wait", "end wait deleted"));
    EXPECT_FALSE(editor.dragger->IsDragging());
    EXPECT_FALSE(editor.dragger->originPositionMarker->IsShown());
    // A new copy from the toolbox released over the toolbox simply vanishes.
    Drag(*ToolboxBlock("emoji"), Centre(*ToolboxBlock("wait")));
    EXPECT_EQ(Shown(), "onEnterScene putDown");
    EXPECT_EQ(MainBlocks().size(), 1u);
}

TEST_F(DragDropTest, OnlyADroppedStageInputAsksForItsValueAfterSettling) {
    Drag(*ToolboxBlock("wait"), Centre(*editor.workspace->defaultSlot->gameObject()));
    Drag(*ToolboxBlock("loop"), Centre(*editor.workspace->defaultSlot->gameObject()));
    EXPECT_TRUE(controller->picks.empty());
    // Hold and Release stand in for Drag, which would run 0.25 s after the release and so pass the
    // moment checked next.
    Hold(*ToolboxBlock("lookAt")->gameObject(),
         Centre(*editor.workspace->defaultSlot->gameObject()));
    h->Release();
    // With 0.12 s to settle and 0.06 s more, the question is due at 0.18 s. This stops at 0.15 s;
    // the next run reaches 0.25 s.
    h->RunFor(0.12 + 0.03);
    EXPECT_TRUE(controller->picks.empty()) << "not before it has settled and 0.06 s passed";
    h->RunFor(0.1);
    ASSERT_EQ(controller->picks.size(), 1u);
    EXPECT_EQ(controller->picks[0].pickingType, PickingType::LOOKAT);
    // Cancelled, the new block goes again.
    controller->AnswerPick(std::nullopt);
    h->Frame();
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) loop(NUM=Infinity)");
}

TEST_F(DragDropTest, NoDragStartsWhileTheChildIsNotEditing) {
    LoadMain({Rec("wait"), Rec("putDown")});
    for (ProjectStatus status :
         {ProjectStatus::RUNNING, ProjectStatus::DEBUGGING, ProjectStatus::REMOVING}) {
        controller->SetProjectStatus(status);
        Drag(*MainBlocks()[0], Centre(*editor.toolbox->gameObject()));
        Drag(*ToolboxBlock("emoji"), Centre(*editor.workspace->defaultSlot->gameObject()));
        EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) putDown");
    }
    EXPECT_TRUE(bus->lines.empty());
}

TEST_F(DragDropTest, HeldNearTheTopEdgeTheProgramScrollsTowardsItsStart) {
    LoadMain(std::vector<BlockData>(20, Rec("putDown")));
    Zodur::Workspace& ws = *editor.workspace;
    ws.MoveContentTo(100);
    h->Frame();
    auto corners = ws.viewport->GetWorldCorners();
    // Corners 1 and 2 are the ends of the top edge, so this is its middle, 10 below it.
    glm::vec2 nearTop{(corners[1].x + corners[2].x) * 0.5f, corners[1].y - 10.0f};
    Hold(*MainBlocks()[5]->gameObject(), nearTop);
    // Read only once the block is held, as the program may already scroll while Hold is moving.
    float start = ws.ContentY();
    h->RunFor(0.25);
    // Two block heights a second: at 76 units a block that is 152 a second, or 38 in this quarter
    // second.
    float perSecond = (start - ws.ContentY()) / 0.25f;
    EXPECT_NEAR(perSecond, 2 * editor.configs->blockHeight, 12.0f);
    h->RunFor(2.0);
    EXPECT_EQ(ws.ContentY(), 0.0f);
    // The held block must be let go before LoadMain replaces the program it came from.
    Drop();
    // A program that fits does not scroll.
    LoadMain({Rec("wait")});
    Hold(*MainBlocks()[0]->gameObject(), nearTop);
    h->RunFor(0.5);
    EXPECT_EQ(ws.ContentY(), 0.0f);
    Drop();
}

TEST_F(DragDropTest, ASwipeAlongTheProgramScrollsItAndMovesNoBlock) {
    LoadMain(std::vector<BlockData>(20, Rec("putDown")));
    Zodur::Workspace& ws = *editor.workspace;
    h->PressAt(*MainBlocks()[2]->gameObject());
    h->MoveBy({6.0f, 150.0f}, 6);  // mostly upwards: less than 30 degrees from vertical
    h->Release();
    h->RunFor(0.5);
    // ContentY is 0 at the program's start and grows as the blocks move up.
    EXPECT_GT(ws.ContentY(), 100.0f);
    EXPECT_EQ(MainBlocks().size(), 20u);
    EXPECT_TRUE(bus->lines.empty()) << "neither a drag nor a tap";
}

TEST_F(DragDropTest, TapsReportTheBlockAndBringAWorkspaceBlockIntoView) {
    LoadMain(std::vector<BlockData>(20, Rec("putDown")));
    Zodur::Workspace& ws = *editor.workspace;
    // The first block's top is 22 units down the column: at 40 it is partly above the view.
    ws.MoveContentTo(40);
    h->Frame();
    h->Tap(*MainBlocks()[0]->gameObject());
    h->RunFor(0.3);
    // The block's top at 22 less the 16 units of room gives 6.
    EXPECT_NEAR(ws.ContentY(), 6.0f, 0.5f) << "its top and 16 units above it show";
    h->Tap(*ToolboxBlock("wait")->gameObject());
    EXPECT_THAT(bus->lines, ElementsAre("click putDown", "click wait in toolbox"));
}

}  // namespace
}  // namespace editor_test
