// The event tabs through the pointer: two programs kept apart while the child
// switches between them, the tab at the same position selected after a
// reload, and the blocker giving its target back as it found it.
#include <gmock/gmock.h>

#include "editor/inputs/blocker.h"
#include "editor/slots/block_slot.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/canvas.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

class EventTabsTest : public EditorFixture {
  protected:
    Zodur::EventPanel& tabs() { return *editor.eventPanel; }
    // Looks the tab up anew on each call, because loading events replaces the tabs and an old
    // reference would dangle.
    engine::GameObject& Tab(std::size_t i) { return *tabs().items().at(i)->gameObject(); }
};

TEST_F(EventTabsTest, SwitchingBetweenTwoTabsKeepsBothPrograms) {
    // Starts from two programs: the first on onEnterScene and shown, the second without an event.
    tabs().Reset();
    h->Frames(2);
    ASSERT_EQ(tabs().items().size(), 2u);
    EXPECT_EQ(tabs().items()[0]->GetText(), "1");
    EXPECT_EQ(tabs().items()[1]->GetText(), "2");
    EXPECT_EQ(tabs().items()[0]->text->fontSize, Zodur::EventPanelItem::selectedSize);
    EXPECT_EQ(tabs().items()[1]->text->fontSize, Zodur::EventPanelItem::unselectedSize);
    EXPECT_EQ(Shown(), "onEnterScene");
    Drag(*ToolboxBlock("wait"), Centre(*editor.workspace->defaultSlot->gameObject()));
    h->Frames(2);
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One)");

    // Leaving a tab has to store what is on screen before the next program replaces it; the return
    // to this tab further down shows that the dropped wait was kept.
    h->Tap(Tab(1));
    h->Frames(2);
    EXPECT_EQ(tabs().currItem(), tabs().items()[1].get());
    EXPECT_FALSE(editor.workspace->defaultSlot->gameObject()->activeSelf())
        << "no program area before an event is chosen";
    // The chooser, with the pointer: the first tab's event is dimmed and cannot be chosen.
    Zodur::EventButton& chooser = *editor.workspace->eventButton;
    h->Tap(*chooser.gameObject());
    ASSERT_NE(chooser.popup(), nullptr);
    ASSERT_EQ(chooser.items().size(), 2u);
    // An event belongs to one tab at a time, so the one that tab 1 holds stays in the list but is
    // dimmed and locked.
    EXPECT_FALSE(chooser.items()[0]->toggle->interactable()) << "onEnterScene is tab 1's";
    EXPECT_FLOAT_EQ(chooser.items()[0]->imageCanvasGroup->alpha, 0.3f);
    EXPECT_TRUE(chooser.items()[1]->toggle->interactable());
    // Lets the grid finish opening before its items are tapped.
    h->Frames(20);
    // A tap on the locked item changes nothing and leaves the grid open, so the next tap can use
    // the same popup.
    h->Tap(*chooser.items()[0]->gameObject());
    EXPECT_EQ(chooser.value(), "");
    h->Tap(*chooser.items()[1]->gameObject());
    EXPECT_EQ(chooser.value(), "onActorClicked");
    h->Frames(20);
    EXPECT_EQ(chooser.popup(), nullptr);
    // Choosing an event brings back the program area that was hidden while the tab had none.
    EXPECT_TRUE(editor.workspace->defaultSlot->gameObject()->activeSelf());
    Drag(*ToolboxBlock("emoji"), Centre(*editor.workspace->defaultSlot->gameObject()));
    h->Frames(2);
    EXPECT_EQ(Shown(), "onActorClicked emoji(EMOJI_TYPE=LAUGH)");

    h->Tap(Tab(0));
    h->Frames(2);
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One)");
    // Exported with the first tab on screen, so the second program has to come from what was
    // stored when its tab was left.
    std::vector<KEvent> out = tabs().ExportEvents();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, KEventType::onEnterScene);
    // Ids are left out before the comparison, which is about the kinds of block, their order and
    // their inputs.
    EXPECT_EQ(Describe(WithoutIds(*out[0].blocksData)), "onEnterScene wait(WAIT_TIME=One)");
    EXPECT_EQ(out[1].type, KEventType::onActorClicked);
    EXPECT_EQ(Describe(WithoutIds(*out[1].blocksData)), "onActorClicked emoji(EMOJI_TYPE=LAUGH)");

    // A reload keeps the tab at the same position selected; with fewer tabs, the first.
    h->Tap(Tab(1));
    std::vector<KEvent> three = tabs().ExportEvents();
    // A third program made from the first, so the reload has more tabs than before while the
    // selected position, 1, still exists.
    three.push_back(three[0].Clone(true));
    tabs().LoadEvents(three);
    h->Frames(2);
    ASSERT_EQ(tabs().items().size(), 3u);
    EXPECT_EQ(tabs().currItem(), tabs().items()[1].get()) << "loading reads no tab it destroyed";
    EXPECT_EQ(Shown(), "onActorClicked emoji(EMOJI_TYPE=LAUGH)");
    tabs().SelectFirstItem();
    // Selects the third tab, at position 2. The two programs loaded next have no such position, so
    // the selection falls back to 0.
    h->Tap(Tab(2));
    tabs().LoadEvents({three[0], three[1]});
    h->Frames(2);
    EXPECT_EQ(tabs().currItem(), tabs().items()[0].get());
}

TEST_F(EventTabsTest, TheBlockerLiftsItsTargetAndGivesItBackAsItWas) {
    // The flags say what the target has before the blocker comes. The bare one must lose both
    // components again, the second must get its own order back, and the third must keep its canvas
    // but lose the raycaster.
    struct Case {
        const char* name;
        bool canvas, overrideSorting, raycaster;
    } cases[] = {{"bare", false, false, false},
                 {"own order", true, true, true},
                 {"canvas only", true, false, false}};
    for (const Case& c : cases) {
        engine::GameObject* target = engine::GameObject::Create<engine::RectTransform>(c.name);
        target->transform().SetParent(&canvas->transform(), false);
        if (c.canvas) {
            auto* own = target->AddComponent<engine::Canvas>();
            own->overrideSorting = c.overrideSorting;
            // Any order other than the blocker's 30000 would do; 7 shows whether the old one was
            // put back.
            own->sortingOrder = 7;
        }
        if (c.raycaster) target->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* object = Zodur::MakeBlocker(&canvas->transform());
        EXPECT_FALSE(object->activeSelf()) << c.name << ": inert until set up";
        int closed = 0;
        // Held as a Ref so that it can be asked, after the tap, whether the blocker still exists.
        engine::Ref<Zodur::Blocker> blocker(object->GetComponent<Zodur::Blocker>());
        blocker->Setup(target, {0, 0, 0, 0.4f}, [&] { ++closed; });
        // Either the target's own canvas or one that Setup added: in the bare case there was none
        // before.
        auto* lifted = target->GetComponent<engine::Canvas>();
        ASSERT_NE(lifted, nullptr);
        EXPECT_TRUE(lifted->overrideSorting);
        EXPECT_EQ(lifted->sortingOrder, 30000);
        h->Tap(glm::vec2(5, 5));
        EXPECT_EQ(closed, 1) << c.name;
        EXPECT_FALSE(blocker) << c.name << ": destroyed once closed";
        // Fetched again and not taken from the earlier pointer, since a canvas added for the lift
        // has been removed by now.
        auto* after = target->GetComponent<engine::Canvas>();
        EXPECT_EQ(after != nullptr, c.canvas) << c.name;
        EXPECT_EQ(target->GetComponent<engine::GraphicRaycaster>() != nullptr, c.raycaster)
            << c.name;
        if (after) {
            EXPECT_EQ(after->overrideSorting, c.overrideSorting) << c.name;
            // The order is compared only where the target had sorting of its own; without the
            // override it is not checked.
            if (c.overrideSorting) {
                EXPECT_EQ(after->sortingOrder, 7) << c.name;
            }
        }
        // A frame on each side of the destruction lets pending removals finish, so nothing of this
        // case is left for the next.
        h->Frames(1);
        engine::Destroy(target);
        h->Frames(1);
    }
}

}  // namespace
}  // namespace editor_test
