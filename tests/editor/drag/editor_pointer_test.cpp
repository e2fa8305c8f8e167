// A program built with the pointer alone, as a child builds it, on the tablet
// and the phone layout: blocks dragged from the toolbox, into a loop and out
// of it, one dropped outside, a then-section added for an actor picked on
// the stage; then saved and loaded again.
#include <gmock/gmock.h>

#include <map>

#include "editor/blocks/block_configs.h"
#include "editor/blocks/c_block.h"
#include "editor/slots/then_slot.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "model/editor/xml_helper.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

class EditorPointerTest : public EditorFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    EditorPointerTest() : EditorFixture(GetParam()) {}

    Zodur::CBlock* Loop() {
        for (Zodur::Block* b : MainBlocks())
            if (auto* loop = dynamic_cast<Zodur::CBlock*>(b)) return loop;
        return nullptr;
    }
    float BlockHeight() const { return editor.configs->blockHeight * Scale(); }
    // Block ids to their places on the screen.
    std::map<std::string, glm::vec2> Places() {
        std::map<std::string, glm::vec2> places;
        for (Zodur::Block* b :
             editor.workspace->content->gameObject()->GetComponentsInChildren<Zodur::Block>())
            places[b->id] = Centre(*b);
        return places;
    }
};

TEST_P(EditorPointerTest, AChildBuildsAProgramThatSavesAndLoadsAgainUnchanged) {
    Zodur::Workspace& ws = *editor.workspace;
    // goTo into the empty program: once it has settled it asks whom to go to.
    Drag(*ToolboxBlock("goTo"), Centre(*ws.defaultSlot->gameObject()));
    ASSERT_EQ(MainBlocks().size(), 1u) << Shown();
    ASSERT_EQ(controller->picks.size(), 1u);
    EXPECT_EQ(controller->picks[0].pickingType, PickingType::GOTO);
    controller->AnswerPick("cat");
    Zodur::Block* goTo = MainBlocks()[0];

    // A loop just below it, then two blocks into the loop.
    Drag(*ToolboxBlock("loop"), Centre(*goTo) - glm::vec2(0, BlockHeight()));
    ASSERT_NE(Loop(), nullptr) << Shown();
    h->Frames(2);
    Drag(*ToolboxBlock("wait"), Centre(*Loop()));
    h->Frames(2);
    Zodur::Block* wait = Loop()->wrapSlot->Blocks().at(0);
    Drag(*ToolboxBlock("emoji"), Centre(*wait) - glm::vec2(0, BlockHeight() * 0.3f));
    h->Frames(2);
    EXPECT_EQ(Shown(),
              "onEnterScene goTo(TARGET=cat) loop(NUM=Infinity)[wait(WAIT_TIME=One) "
              "emoji(EMOJI_TYPE=LAUGH)]");

    // The wait out of the loop, into the loop's bottom band: below the loop.
    {
        auto* rect = Loop()->blockRect();
        Layout();
        glm::vec2 bottom = Centre(*Loop()) - glm::vec2(0, rect->height() * Scale() * 0.5f);
        Drag(*wait, bottom + glm::vec2(0, 8 * Scale()));
    }
    h->Frames(2);
    EXPECT_EQ(Shown(),
              "onEnterScene goTo(TARGET=cat) loop(NUM=Infinity)[emoji(EMOJI_TYPE=LAUGH)] "
              "wait(WAIT_TIME=One)");

    // Dropped over the toolbox, it is gone.
    Drag(*MainBlocks().back(), Centre(*editor.toolbox->gameObject()));
    h->Frames(2);
    EXPECT_EQ(Shown(), "onEnterScene goTo(TARGET=cat) loop(NUM=Infinity)[emoji(EMOJI_TYPE=LAUGH)]");

    // A then-section for the kid, and a block into it.
    h->Tap(*ws.addThen->gameObject());
    h->RunFor(0.1);
    ASSERT_EQ(controller->picks.size(), 2u);
    EXPECT_EQ(controller->picks[1].pickingType, PickingType::THEN);
    controller->AnswerPick("kid");
    h->RunFor(0.6);
    ASSERT_EQ(ws.thenSlots.size(), 1u);
    Drag(*ToolboxBlock("putDown"), Centre(*ws.thenSlots[0]->gameObject()));
    h->Frames(2);
    const std::string program =
        "onEnterScene goTo(TARGET=cat) loop(NUM=Infinity)[emoji(EMOJI_TYPE=LAUGH)] "
        "then(target=kid)[putDown]";
    EXPECT_EQ(Shown(), program);

    // Saved as the project stores it and loaded again: the same blocks in the same places.
    std::map<std::string, glm::vec2> before = Places();
    Zodur::WorkspaceData data = ws.GetWorkspaceData(true);
    KEvent saved(KEventType::onEnterScene, std::nullopt, data.blocks, data.scrollPosition);
    std::vector<KEvent> read = XmlHelper<std::vector<KEvent>>::DeSerializer(
        XmlHelper<std::vector<KEvent>>::Serialize({saved}));
    ws.Load({}, 0);
    h->Frames(2);
    ws.Load(*read.at(0).blocksData, read.at(0).scrollPosition);
    h->Frames(3);
    EXPECT_EQ(Shown(), program);
    std::map<std::string, glm::vec2> after = Places();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, place] : before) {
        ASSERT_TRUE(after.count(id)) << id;
        EXPECT_NEAR(after[id].x, place.x, 0.5f) << id;
        EXPECT_NEAR(after[id].y, place.y, 0.5f) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditorPointerTest, ::testing::Values(kTablet, kPhone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editor_test
