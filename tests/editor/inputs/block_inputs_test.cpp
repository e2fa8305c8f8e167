// The block inputs through the pointer: a picture grid opened, chosen from
// and closed with its animation; a loop count typed on the keypad; a target
// picked on the stage through the controller; and the values read back from
// the blocks' data.
#include <gmock/gmock.h>

#include "editor/blocks/c_block.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/inputs/dropdown_input.h"
#include "editor/inputs/interactive_input.h"
#include "editor/inputs/keyboard_input.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/canvas.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

// What the bus told the test: taps on inputs, choices, and the value of the
// input chosen from when its choice was heard.
int inputClicks = 0;
// These are globals because the listeners are plain functions that can capture nothing. They
// outlast a test, so a test that counts taps sets the counters to zero first.
int itemClicks = 0;
std::string heardValue;
Zodur::KInput* heardFrom = nullptr;

void OnInputClick(Zodur::Event<Zodur::BlockEventArgs>&, const Zodur::BlockEventArgs&) {
    ++inputClicks;
}
void OnItemClick(Zodur::Event<Zodur::BlockEventArgs>&, const Zodur::BlockEventArgs&) {
    ++itemClicks;
    // Reads the input while the event is still being raised, which records whether the new value
    // was set before or after the listeners were told.
    if (heardFrom) heardValue = heardFrom->value();
}

class BlockInputsTest : public EditorFixture {
  protected:
    // Puts the event in front, so callers list only the blocks after it and InputOf(0) is the
    // input of the first one they gave. The frames let the new blocks settle before a tap.
    void ShowProgram(std::vector<BlockData> blocks) {
        blocks.insert(blocks.begin(), Event("onEnterScene"));
        editor.workspace->Load(blocks, 0);
        h->Frames(3);
    }
    // The input belongs to the block now in the column, so it has to be asked for again after a
    // load. An index past the end throws from at() and fails the test.
    Zodur::KInput& InputOf(std::size_t index) {
        Zodur::Block* block = MainBlocks().at(index);
        return *block->input;
    }
    // Gives null when the parent has no child of that name.
    engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        engine::Transform* t = parent.transform().Find(name);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(BlockInputsTest, AGridOpensAboveEverythingAndAChoiceClosesItWithItsAnimation) {
    ShowProgram({Rec("wait", {{"WAIT_TIME", "One"}})});
    // A cast to a reference throws if the input is of another kind, so the test stops here instead
    // of going on with a null pointer.
    auto& wait = dynamic_cast<Zodur::DropdownInput&>(InputOf(0));
    inputClicks = itemClicks = 0;
    heardFrom = &wait;
    auto& bus = Zodur::EventBus::GetInstance();
    bus.inputClick.AddListener(OnInputClick);
    bus.itemClick.AddListener(OnItemClick);

    h->Tap(*wait.gameObject());
    ASSERT_NE(wait.popup(), nullptr);
    ASSERT_NE(wait.catcher(), nullptr);
    EXPECT_EQ(inputClicks, 1);
    // The popup lies one step above its catcher: a tap on an option reaches the option, and a tap
    // anywhere else falls on the catcher and closes the grid.
    EXPECT_EQ(wait.popup()->GetComponent<engine::Canvas>()->sortingOrder, 30000);
    EXPECT_EQ(wait.catcher()->GetComponent<engine::Canvas>()->sortingOrder, 29999);
    ASSERT_EQ(wait.items().size(), 4u);
    // Names count from zero, so the third option, Three, is Item 2.
    EXPECT_EQ(wait.items()[2]->gameObject()->name, "Item 2: Three");
    EXPECT_TRUE(wait.items()[0]->toggle->isOn()) << "the chosen option is marked";
    h->Frames(20);  // the opening animation (0.26 s)

    h->Tap(*wait.items()[2]->gameObject());
    EXPECT_EQ(wait.value(), "Three");
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(heardValue, "Three") << "the grid's value is set before the editor hears";
    // The catcher goes at once while the popup stays to fade, so from here a null catcher means
    // closed and a null popup means gone.
    EXPECT_EQ(wait.catcher(), nullptr);
    ASSERT_NE(wait.popup(), nullptr) << "the popup fades out before it goes";
    h->Tap(*wait.gameObject());
    // The tap is still announced on the bus, although no popup opens for it: the count goes from 1
    // to 2.
    EXPECT_EQ(inputClicks, 2);
    EXPECT_EQ(wait.catcher(), nullptr) << "no new popup while the old one fades";
    h->Frames(20);
    EXPECT_EQ(wait.popup(), nullptr);
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=Three)");

    // Open again; a tap beside the popup closes it and changes nothing.
    h->Tap(*wait.gameObject());
    ASSERT_NE(wait.popup(), nullptr);
    // A point near the screen's corner, clear of the popup, so the catcher takes the tap.
    h->Tap(glm::vec2(5.0f, 5.0f));
    EXPECT_EQ(wait.catcher(), nullptr);
    h->Frames(20);
    EXPECT_EQ(wait.popup(), nullptr);
    EXPECT_EQ(wait.value(), "Three");
}

TEST_F(BlockInputsTest, AGridIsSizedByItsOptionsAndAnUnknownValueShowsTheErrorPicture) {
    // Seven is not among the options of this input.
    ShowProgram({Rec("wait", {{"WAIT_TIME", "Seven"}})});
    auto& wait = dynamic_cast<Zodur::DropdownInput&>(InputOf(0));
    ASSERT_TRUE(wait.captionImage->enabled());
    ASSERT_NE(wait.captionImage->sprite, nullptr) << "an unmatched value shows the error picture";
    wait.Set("Two", false);
    auto chosen = wait.captionImage->sprite;
    EXPECT_NE(chosen, nullptr);

    // Heights rise by 49 each time, from 67 to 116 to 165, as the grid gains rows with 3, 5 and 9
    // options. Only the smallest grid has a width of its own; the others keep the template's.
    struct Case {
        int options;
        glm::vec2 size;  // 0 width: the template's
    } cases[] = {{3, {162, 67}}, {5, {0, 116}}, {9, {0, 165}}};
    for (const Case& c : cases) {
        std::vector<OptionData> options;
        for (int i = 0; i < c.options; ++i) options.push_back({std::to_string(i), ""});
        wait.options = options;
        // Picks a value from the new options, since the one held before belongs to the old list.
        wait.Set("0", false);
        h->Tap(*wait.gameObject());
        ASSERT_NE(wait.popup(), nullptr) << c.options;
        glm::vec2 size = engine::RectTransform::Of(*wait.popup())->sizeDelta();
        glm::vec2 templateSize = engine::RectTransform::Of(*wait.popupTemplate)->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.size.x ? c.size.x : templateSize.x) << c.options;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.options;
        EXPECT_EQ(wait.items().size(), static_cast<std::size_t>(c.options));
        // With 9 options the last is "Item 8: 8", since the index and the text both count from
        // zero here.
        EXPECT_EQ(wait.items().back()->gameObject()->name,
                  "Item " + std::to_string(c.options - 1) + ": " + std::to_string(c.options - 1));
        wait.Hide();
        wait.Hide();  // twice is once
        // The popup has to be gone before the next round, because a tap during the fade opens no
        // new one.
        h->Frames(20);
        EXPECT_EQ(wait.popup(), nullptr);
    }
    wait.ClearOptions();
    // With no options left the input reads as a question mark, not as an empty string.
    EXPECT_EQ(wait.value(), "?");
}

TEST_F(BlockInputsTest, ALoopCountIsTypedOnTheKeypadAndSurvivesASaveAndLoad) {
    // The last argument is the list of blocks inside the loop, empty here; the count is the only
    // input under test.
    ShowProgram({Rec("loop", {{"NUM", "Infinity"}}, std::vector<BlockData>{})});
    auto& count = dynamic_cast<Zodur::KeyboardInput&>(InputOf(0));
    EXPECT_EQ(count.value(), "Infinity");
    // The value and its caption differ: the data holds the word Infinity, the block shows the
    // sign.
    EXPECT_EQ(count.captionText->text, "\u221e");
    heardFrom = &count;
    Zodur::EventBus::GetInstance().itemClick.AddListener(OnItemClick);

    h->Tap(*count.gameObject());
    ASSERT_NE(count.popup(), nullptr);
    EXPECT_EQ(count.popup()->name, "Loop Keyboard");
    h->Frames(20);
    h->Tap(*Child(*count.popup(), "Key 3"));
    // The reverse of the picture grid, which sets its value first. A listener on itemClick that
    // reads a keypad input still gets the old count, Infinity here, and 3 only after the event is
    // over.
    EXPECT_EQ(heardValue, "Infinity") << "the editor hears of the key before the new count";
    EXPECT_EQ(count.value(), "3");
    EXPECT_EQ(count.captionText->text, "3");
    h->Frames(20);
    EXPECT_EQ(count.popup(), nullptr);

    std::string saved = Shown();
    EXPECT_EQ(saved, "onEnterScene loop(NUM=3)");
    // Takes the program out as records and loads it back, so the typed count has to survive in the
    // data and not just in the input that was tapped.
    auto data = editor.workspace->GetWorkspaceData(false);
    editor.workspace->Load(data.blocks, 0);
    h->Frames(3);
    EXPECT_EQ(Shown(), saved);
    // Loading makes new blocks, so the input is looked up again; the old reference must not be
    // used past this point.
    EXPECT_EQ(dynamic_cast<Zodur::KeyboardInput&>(InputOf(0)).captionText->text, "3");
}

TEST_F(BlockInputsTest,
       AStagePickArrivesThroughTheControllerAndACancelledFirstPickRemovesTheBlock) {
    ShowProgram({Rec("goTo", {{"TARGET", "cat"}})});
    auto& target = dynamic_cast<Zodur::InteractiveInput&>(InputOf(0));
    EXPECT_EQ(target.popup(), nullptr);
    h->Tap(*target.gameObject());
    EXPECT_EQ(target.popup(), nullptr) << "a stage pick has no popup";
    // The tap only files a request with the fixture's controller. Nothing changes on the block
    // until AnswerPick delivers a name, or nullopt for a cancelled pick.
    ASSERT_EQ(controller->picks.size(), 1u);
    controller->AnswerPick("kid");
    h->Frames(2);
    EXPECT_EQ(Shown(), "onEnterScene goTo(TARGET=kid)");
    EXPECT_TRUE(target.captionImage->enabled());

    // Cancelling a pick of a block with a target keeps the target.
    h->Tap(*target.gameObject());
    ASSERT_EQ(controller->picks.size(), 2u);
    controller->AnswerPick(std::nullopt);
    h->Frames(2);
    EXPECT_EQ(Shown(), "onEnterScene goTo(TARGET=kid)");

    // A target that is gone shows the error picture and is kept.
    ShowProgram({Rec("goTo", {{"TARGET", "nobody"}})});
    auto& gone = dynamic_cast<Zodur::InteractiveInput&>(InputOf(0));
    ASSERT_TRUE(gone.captionImage->enabled());
    EXPECT_NE(gone.captionImage->sprite, nullptr);
    EXPECT_EQ(Shown(), "onEnterScene goTo(TARGET=nobody)");

    // A dropped block whose first pick is cancelled goes, after the answer.
    Drag(*ToolboxBlock("goTo"), Centre(*editor.workspace->defaultSlot->gameObject()));
    // The goTo for nobody is still there, and the dropped one makes two.
    ASSERT_EQ(MainBlocks().size(), 2u);
    // Two picks came from taps; the third was asked for by the drop itself. Loading the program in
    // between asked for none.
    ASSERT_EQ(controller->picks.size(), 3u);
    controller->AnswerPick(std::nullopt);
    h->Frames(3);
    EXPECT_EQ(MainBlocks().size(), 1u) << Shown();
}

}  // namespace
}  // namespace editor_test
