// The workspace: a program loaded and handed back as records (and through the
// stored XML unchanged), then-sections added and removed, scrolling.
#include "editor/workspace/workspace.h"

#include <gmock/gmock.h>

#include <regex>

#include "editor/slots/then_slot.h"
#include "editor/workspace/event_button.h"
#include "model/editor/xml_helper.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

using ::testing::ElementsAre;

// The fixture hands out the workspace by reference through the editor, so a test reads the same
// object before and after each load.
class WorkspaceTest : public EditorFixture {
  protected:
    Zodur::Workspace& ws() { return *editor.workspace; }
};

// Five records go in: the event lands on the event button, goTo and loop in the default slot, and
// the two THEN records become sections. That is why two main blocks are expected and not three.
TEST_F(WorkspaceTest, LoadShowsTheEventTheMainBlocksAndOneSectionPerThen) {
    ws().Load({Event("onActorClicked"), Rec("goTo", {{"TARGET", "cat"}}), Rec("loop"),
               Then("kid", {Rec("wait")}), Then("cat", {})},
              0);
    EXPECT_EQ(ws().eventButton->value(), "onActorClicked");
    EXPECT_EQ(MainBlocks().size(), 2u);
    ASSERT_EQ(ws().thenSlots.size(), 2u);
    // Section objects are numbered from 1, while thenSlots is indexed from 0.
    EXPECT_EQ(ws().thenSlots[0]->gameObject()->name, "Slot:1");
    EXPECT_EQ(ws().thenSlots[1]->gameObject()->name, "Slot:2");
    // An arrow joins a section to the one below it. The default slot and the first section have a
    // successor here, the last section has none.
    EXPECT_TRUE(ws().defaultSlot->thenArrow->gameObject()->activeSelf());
    EXPECT_TRUE(ws().thenSlots[0]->thenArrow->gameObject()->activeSelf());
    EXPECT_FALSE(ws().thenSlots[1]->thenArrow->gameObject()->activeSelf());
    // The default slot gives up its minimum height as soon as a section follows it. Only the
    // column's last section keeps one, as the removal test below checks.
    EXPECT_EQ(ws().defaultSlot->MinHeight(), 0.0f);
    // The add button has to stay the last child of the content, behind the sections just loaded.
    EXPECT_EQ(ws().addThen->transform().GetSiblingIndex(), ws().content->childCount() - 1);
    // Parameters the records left out come back with defaults: loop was given no NUM and shows
    // Infinity, wait shows WAIT_TIME=One.
    EXPECT_EQ(
        Shown(),
        "onActorClicked goTo(TARGET=cat) loop(NUM=Infinity) then(target=kid)[wait(WAIT_TIME=One)] "
        "then(target=cat)");
}

TEST_F(WorkspaceTest, WithoutAnEventEverythingUpToTheFirstThenIsTheMainColumn) {
    // There is no actor called ghost on the stage, so that section goes together with the wait
    // inside it, and the cat section after it is still loaded.
    ws().Load({Rec("wait"), Rec("putDown"), Then("ghost", {Rec("wait")}), Then("cat", {})}, 0);
    EXPECT_EQ(ws().eventButton->value(), "");
    // The leading space is the empty event value followed by the separator.
    EXPECT_EQ(Shown(), " wait(WAIT_TIME=One) putDown then(target=cat)")
        << "a section whose actor left the stage is dropped";
}

// Two calls on the same unchanged program are compared. Index 0 is the event, 1 the wait block, 2
// the section. The ids of 0 and 2 differ between the calls, while those of the wait and of the
// block inside the section stay equal, so only block ids can be used to follow a record from save
// to save.
TEST_F(WorkspaceTest, EventAndThenRecordsTakeNewIdsAtEveryCallTheBlocksKeepTheirs) {
    ws().Load({Event("onEnterScene"), Rec("wait"), Then("cat", {Rec("putDown")})}, 0);
    auto first = ws().GetWorkspaceData(true).blocks;
    auto second = ws().GetWorkspaceData(true).blocks;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_EQ(first[1].id, second[1].id);
    EXPECT_NE(first[2].id, second[2].id);
    EXPECT_EQ((*first[2].childBlocks)[0].id, (*second[2].childBlocks)[0].id);
    // With false the records carry no ids. The loop looks at the top level only, not at child
    // blocks.
    for (const BlockData& b : ws().GetWorkspaceData(false).blocks) EXPECT_TRUE(b.id.empty());
}

// Even with nothing loaded the result holds one EVENT record, with an empty type. Its childBlocks
// is unset, which is a different state from a list that is present and empty.
TEST_F(WorkspaceTest, AnEmptyProgramIsItsEventRecordAlone) {
    ws().Load({}, 0);
    auto blocks = ws().GetWorkspaceData(true).blocks;
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].kind, BlockKind::EVENT);
    EXPECT_TRUE(blocks[0].type.empty());
    EXPECT_TRUE(blocks[0].blockParams.empty());
    EXPECT_FALSE(blocks[0].childBlocks.has_value());
}

// The stored text of one program, with the ids the workspace renews at every
// save (its EVENT and THEN records) masked.
std::string Stored(const std::vector<BlockData>& blocks, float scroll) {
    // The program id is a fixed value, so it cannot make two texts differ. What remains to differ
    // is the blocks and the scroll position.
    KEvent program(KEventType::onActorClicked, "7d0c4a4e-3f8b-4c57-9d1e-2b6f0a9c1e11", blocks,
                   scroll);
    std::string text = XmlHelper<std::vector<KEvent>>::Serialize({program});
    // An id is masked only when its kind element follows directly and is EVENT or THEN. The ids of
    // COMMON and SURROUNDING records stay in the text and are still compared. The captured kind is
    // put back through $1.
    static const std::regex renewed("<id>[0-9a-f-]{36}</id>(\\s*<kind>(EVENT|THEN)</kind>)");
    return std::regex_replace(text, renewed, "<id>renewed</id>$1");
}

// The program has a parameter holding a position, a loop with a block inside, and a section with a
// block inside, so nested records make the trip too.
TEST_F(WorkspaceTest, AStoredProgramComesBackUnchangedThroughTheWorkspace) {
    const std::string stored = R"(<?xml version="1.0" encoding="utf-16"?>
<ArrayOfKEvent xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <KEvent>
    <id>7d0c4a4e-3f8b-4c57-9d1e-2b6f0a9c1e11</id>
    <type>onActorClicked</type>
    <blocksData>
      <BlockData><id>0b8a1c55-8f0e-4a57-a0a2-5d1c3e7f9a01</id><kind>EVENT</kind><type>onActorClicked</type><disabled>false</disabled><customSerialized /></BlockData>
      <BlockData><id>1c9b2d66-9a1f-4b68-b1b3-6e2d4f8a0b12</id><kind>COMMON</kind><type>goTo</type><disabled>false</disabled><childBlocks /><customSerialized><SerializeableKeyValueOfStringString><key>TARGET</key><value>(1.5, 0.0, -2.0)</value></SerializeableKeyValueOfStringString></customSerialized></BlockData>
      <BlockData><id>2dac3e77-ab20-4c79-82c4-7f3e5a9b1c23</id><kind>SURROUNDING</kind><type>loop</type><disabled>false</disabled><childBlocks>
        <BlockData><id>3ebd4f88-bc31-4d8a-93d5-8a4f6bac2d34</id><kind>COMMON</kind><type>wait</type><disabled>false</disabled><childBlocks /><customSerialized><SerializeableKeyValueOfStringString><key>WAIT_TIME</key><value>Two</value></SerializeableKeyValueOfStringString></customSerialized></BlockData>
      </childBlocks><customSerialized><SerializeableKeyValueOfStringString><key>NUM</key><value>3</value></SerializeableKeyValueOfStringString></customSerialized></BlockData>
      <BlockData><id>4fce5a99-cd42-4e9b-a4e6-9b5a7cbd3e45</id><kind>THEN</kind><type>then</type><disabled>false</disabled><childBlocks>
        <BlockData><id>50df6baa-de53-4fac-b5f7-ac6b8dce4f56</id><kind>COMMON</kind><type>emoji</type><disabled>false</disabled><childBlocks /><customSerialized><SerializeableKeyValueOfStringString><key>EMOJI_TYPE</key><value>CRY</value></SerializeableKeyValueOfStringString></customSerialized></BlockData>
      </childBlocks><customSerialized><SerializeableKeyValueOfStringString><key>target</key><value>cat</value></SerializeableKeyValueOfStringString></customSerialized></BlockData>
    </blocksData>
    <scrollPosition>0</scrollPosition>
  </KEvent>
</ArrayOfKEvent>)";
    std::vector<KEvent> read = XmlHelper<std::vector<KEvent>>::DeSerializer(stored);
    ASSERT_EQ(read.size(), 1u);
    ws().Load(*read[0].blocksData, read[0].scrollPosition);
    Zodur::WorkspaceData shown = ws().GetWorkspaceData(true);
    // Both sides are written by the same serializer, the left from what the workspace returned and
    // the right from what was read. The line breaks and indentation of the literal above therefore
    // play no part in the comparison.
    EXPECT_EQ(Stored(shown.blocks, shown.scrollPosition),
              Stored(*read[0].blocksData, read[0].scrollPosition));
}

// The two cat sections stand on either side of the kid section, so the removal has to go on past
// the first match and past a section that stays.
TEST_F(WorkspaceTest, RemovingAnActorRemovesEverySectionOfItAndRestylesTheColumn) {
    ws().Load({Event("onEnterScene"), Rec("wait"), Then("cat", {}), Then("kid", {}),
               Then("cat", {Rec("wait")})},
              0);
    ws().RemoveThenSlot("cat");
    h->Frame();
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) then(target=kid)");
    ASSERT_EQ(ws().thenSlots.size(), 1u);
    // The last section went: the one before it loses its arrow and gets its height back.
    EXPECT_FALSE(ws().thenSlots[0]->thenArrow->gameObject()->activeSelf());
    EXPECT_EQ(ws().thenSlots[0]->MinHeight(),
              static_cast<float>(ws().thenSlots[0]->originalMinHeight));
    EXPECT_TRUE(ws().defaultSlot->thenArrow->gameObject()->activeSelf());
    // A name without a section changes nothing.
    ws().RemoveThenSlot("nobody");
    EXPECT_EQ(ws().thenSlots.size(), 1u);
}

// The upper limit is content height less viewport height, so the column must be taller than the
// viewport for the test to mean anything. Twenty blocks see to that.
TEST_F(WorkspaceTest, ScrollingStaysWithinTheColumnButMoveToDoesNot) {
    std::vector<BlockData> long_;
    long_.push_back(Event("onEnterScene"));
    for (int i = 0; i < 20; ++i) long_.push_back(Rec("putDown"));
    ws().Load(long_, 30);
    h->Frames(2);
    // Both steps overshoot by far and end at the limits, 0 at the top and the height difference at
    // the bottom.
    ws().MoveContent(-1000);
    EXPECT_EQ(ws().ContentY(), 0.0f);
    ws().MoveContent(100000);
    EXPECT_FLOAT_EQ(ws().ContentY(), ws().content->height() - ws().viewport->height());
    // This one sets the offset as given, even outside the column, so a caller that needs the
    // limits has to use MoveContent.
    ws().MoveContentTo(-50);
    EXPECT_EQ(ws().ContentY(), -50.0f);
    EXPECT_GT(ws().GetRemainingUpHeight(), 0.0f);
}

TEST_F(WorkspaceTest, TheAddButtonAddsASectionForThePickedActorAndScrollsToIt) {
    ws().Load({Event("onEnterScene"), Rec("wait")}, 0);
    h->Frame();
    h->Tap(*ws().addThen->gameObject());
    h->RunFor(0.1);
    ASSERT_EQ(controller->picks.size(), 1u);
    controller->AnswerPick("cat");
    h->RunFor(0.6);
    ASSERT_EQ(ws().thenSlots.size(), 1u);
    // The default slot was the last of the column until now, so it loses its minimum height and
    // gains its arrow.
    EXPECT_EQ(ws().defaultSlot->MinHeight(), 0.0f);
    EXPECT_TRUE(ws().defaultSlot->thenArrow->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One) then(target=cat)");
    // The add button must be fully opaque again at the end, within a small tolerance.
    EXPECT_NEAR(ws().addThen->GetComponent<engine::Image>()->color.a, 1.0f, 1e-4f);
}

// The second load comes while the pick for the first program is still open. The late answer must
// not put a cat section into the program now shown.
TEST_F(WorkspaceTest, ASectionWaitingForItsPickGoesWithTheProgramShown) {
    ws().Load({Event("onEnterScene"), Rec("wait")}, 0);
    ws().AddThenSlot();
    ws().Load({Event("onActorClicked"), Rec("putDown")}, 0);
    controller->AnswerPick("cat");
    h->RunFor(0.6);
    EXPECT_EQ(Shown(), "onActorClicked putDown");
    // The search goes through the object tree and not through thenSlots, so a section left behind
    // without being listed would be found as well.
    EXPECT_TRUE(ws().content->gameObject()->GetComponentsInChildren<Zodur::ThenSlot>().empty());
}

// Two frames with a time step of zero follow the pick. A rate worked out by dividing by that step
// would turn the offset or the height into infinity or NaN, and such a value would then stay.
TEST_F(WorkspaceTest, AFrameOfNoTimeStallsNothing) {
    ws().Load({Event("onEnterScene"), Rec("wait")}, 0);
    ws().AddThenSlot();
    controller->AnswerPick("cat");
    h->Frame(0.0);
    h->Frame(0.0);
    EXPECT_TRUE(std::isfinite(ws().ContentY()));
    EXPECT_TRUE(std::isfinite(ws().defaultSlot->MinHeight()));
    // With time running again the section still settles: the default slot reaches height 0.
    h->RunFor(0.6);
    EXPECT_EQ(ws().defaultSlot->MinHeight(), 0.0f);
}

}  // namespace
}  // namespace editor_test
