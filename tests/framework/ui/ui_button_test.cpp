// The app's button and list view, pressed through the event system.
#include "framework/ui/ui_button.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/files/paths.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/global_config.h"
#include "framework/ui/list_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/fixtures/temp_dir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using engine::GameObject;

// Records what a button raises, in order, so that tests can compare whole sequences. The fixture
// installs a null audio device and a small audio config, makes one button on a canvas, and adds a
// listener to each of its six events that appends a name to the shared events list. Tests drive
// the pointer through h and then check events, the button's state and whether a sound is playing.
// A tap leaves the pointer over the button, so "exit" appears only after a move to outside.
class UIButtonTest : public engine::test::UITest {
  protected:
    UIButtonTest() {
        engine::Paths::SetDataDir(dir.path());
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
        // The button plays 4001 unless told otherwise, which is the id ClickSounded asks for. 4002
        // serves the test that changes audioId.
        GlobalConfig::audioConfig() =
            std::make_shared<AudioConfig>(std::string("id,type,name,bundle,folder\n"
                                                      "4001,EFFECT,click,sounds,Audio/Effect/\n"
                                                      "4002,EFFECT,back,sounds,Audio/Effect/\n"));
        canvas = MakeCanvas("Canvas");
        GameObject* o = MakeImage(*canvas->gameObject(), "Button", {0, 0}, {100, 100});
        button = o->AddComponent<UIButton>();
        for (auto [event, name] :
             std::vector<std::pair<UIButton::ButtonClickedEvent*, const char*>>{
                 {&button->onClick(), "click"},
                 {&button->onLongClick(), "long"},
                 {&button->onDown(), "down"},
                 {&button->onUp(), "up"},
                 {&button->onEnter(), "enter"},
                 {&button->onExit(), "exit"}})
            event->AddListener([this, name = std::string(name)] { events.push_back(name); });
        h.Frame();
    }
    ~UIButtonTest() override { engine::Paths::SetDataDir({}); }

    bool ClickSounded() { return AudioEffectController::instance()->IsPlaying(4001); }

    fixtures::TempDir dir;
    engine::Canvas* canvas;
    UIButton* button;
    const glm::vec2 outside{900, 700};
};

TEST_F(UIButtonTest, ATapRaisesEnterDownUpClickInOrderAndSoundsAfterTheListeners) {
    // Starts as true so that the test also fails if the listener never runs.
    bool soundedBeforeClick = true;
    button->onClick().AddListener([&] { soundedBeforeClick = ClickSounded(); });
    h.Tap(*button->gameObject());
    h.MoveTo(outside);
    EXPECT_THAT(events, ElementsAre("enter", "down", "up", "click", "exit"));
    EXPECT_FALSE(soundedBeforeClick);
    EXPECT_TRUE(ClickSounded());
}

TEST_F(UIButtonTest, OtherPointerButtonsOnlyEnterAndExit) {
    for (auto b : {engine::PointerButton::Right, engine::PointerButton::Middle}) {
        // Both rounds share one list. The pointer left the button at the end of the first round,
        // so the second raises "enter" afresh.
        events.clear();
        h.PressAt(*button->gameObject(), b);
        h.Release(b);
        h.MoveTo(outside);
        EXPECT_THAT(events, ElementsAre("enter", "exit"));
        EXPECT_FALSE(button->isDown());
    }
    EXPECT_FALSE(ClickSounded());
}

// Hovering is still tracked while the button is not interactable; only the press, the click and
// the sound are held back.
TEST_F(UIButtonTest, ANonInteractableButtonRaisesNothingButEnterAndExitAndStaysSilent) {
    button->SetInteractable(false);
    h.Tap(*button->gameObject());
    h.MoveTo(outside);
    EXPECT_THAT(events, ElementsAre("enter", "exit"));
    EXPECT_FALSE(ClickSounded());
}

TEST_F(UIButtonTest, SoundZeroPlaysNothingAndAnotherIdPlaysThatSound) {
    button->audioId = 0;
    h.Tap(*button->gameObject());
    EXPECT_FALSE(ClickSounded());
    button->audioId = 4002;
    h.Tap(*button->gameObject());
    EXPECT_TRUE(AudioEffectController::instance()->IsPlaying(4002));
}

struct HoldCase {
    const char* name;
    double seconds;
    bool repeat;
    // The wait is 1 s. A hold of 3.5 s passes it three times, giving 3 long clicks with repeat but
    // 1 without, and 0.9 s gives none either way.
    int longClicks;
};

class UIButtonHoldTest : public UIButtonTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(UIButtonHoldTest, LongClicksComeOncePerWaitWhileHeld) {
    const HoldCase& c = GetParam();
    button->onLongContinue = c.repeat;
    h.PressAt(*button->gameObject());
    h.Hold(c.seconds);
    h.Release();
    std::vector<std::string> expected = {"enter", "down"};
    expected.insert(expected.end(), c.longClicks, "long");
    // The release raises "up" and "click" even when long clicks came before it.
    expected.insert(expected.end(), {"up", "click"});
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(Holds, UIButtonHoldTest,
                         ::testing::Values(HoldCase{"short", 0.5, false, 0},
                                           HoldCase{"past_the_wait", 1.2, false, 1},
                                           HoldCase{"long_without_repeat", 3.5, false, 1},
                                           HoldCase{"long_with_repeat", 3.5, true, 3},
                                           HoldCase{"short_with_repeat", 0.9, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIButtonTest, LongClicksStopWhenThePointerIsReleasedAndRestartFromTheNextPress) {
    button->onLongContinue = true;
    h.PressAt(*button->gameObject());
    h.Hold(0.7);
    h.Release();
    // The pointer never left the button, so this press raises "down" without another "enter".
    h.PressAt(*button->gameObject());
    h.Hold(0.7);  // 1.4 s held in all, but never 1 s at once
    h.Release();
    // Time passing after the release must not finish the wait that was cut short.
    h.Hold(2.0);
    EXPECT_THAT(events, ElementsAre("enter", "down", "up", "click", "down", "up", "click"));
}

// Disabling clears the down and enter states without raising "up" or "exit". Enabling the button
// again does not resume the press: holding for 1.5 s, longer than the wait, brings no "long".
TEST_F(UIButtonTest, DisablingTheButtonEndsItsPressAndItsLongClick) {
    h.PressAt(*button->gameObject());
    button->SetEnabled(false);
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(button->isEnter());
    button->SetEnabled(true);
    h.Hold(1.5);
    EXPECT_THAT(events, ElementsAre("enter", "down"));
}

TEST_F(UIButtonTest, SubmitClicksAndShowsThePressedColourForOneFade) {
    // Set before the submit, since the times below are measured against this fade.
    button->colors.fadeDuration = 0.1f;
    engine::BaseEventData data;
    // Submit is called directly, without a pointer, so "click" comes without "enter", "down" or
    // "up".
    button->OnSubmit(data);
    EXPECT_THAT(events, ElementsAre("click"));
    h.RunFor(0.1);
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.pressedColor);
    // By now 0.35 s have passed since the submit, enough for the pressed colour to fade in and
    // back out.
    h.RunFor(0.25);
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.normalColor);
}

TEST_F(UIButtonTest, TheLabelIsTheChildNamedTextElseTheFirstChild) {
    EXPECT_EQ(button->text(), std::nullopt);
    button->SetText("ignored");  // no label: nothing to change

    GameObject* first = MakeRect(*button->gameObject(), "Caption", {0, 0}, {50, 20});
    first->AddComponent<engine::Text>()->text = "first";
    EXPECT_EQ(button->text(), "first");

    // Added second, yet it takes over as the label: the name wins over the position among the
    // children. SetText uses the same lookup, so the first child keeps its text.
    GameObject* named = MakeRect(*button->gameObject(), "Text", {0, 0}, {50, 20});
    named->AddComponent<engine::Text>()->text = "named";
    EXPECT_EQ(button->text(), "named");
    button->SetText("changed");
    EXPECT_EQ(named->GetComponent<engine::Text>()->text, "changed");
    EXPECT_EQ(first->GetComponent<engine::Text>()->text, "first");
}

TEST_F(UIButtonTest, ReplacingAnEventDropsItsListeners) {
    // Swaps in an empty event, which drops the fixture's recorder too. The other five events keep
    // theirs, so only "click" is missing.
    button->SetOnClick({});
    h.Tap(*button->gameObject());
    EXPECT_THAT(events, ElementsAre("enter", "down", "up"));
}

// ---- list view ----

class ListViewTest : public engine::test::UITest {
  protected:
    ListViewTest() {
        canvas = MakeCanvas("Canvas");
        list = canvas->gameObject()->AddComponent<ListView>();
        for (int i = 0; i < 3; ++i) {
            // The items are 100 wide and 200 apart, at -200, 0 and 200, so a tap on one cannot hit
            // another.
            GameObject* o = MakeImage(*canvas->gameObject(), "Item" + std::to_string(i),
                                      {-200.0f + 200.0f * i, 0}, {100, 100});
            GameObject* icon = MakeImage(*o, "Icon", {0, 0}, {50, 50});
            auto* item = o->AddComponent<ListViewItem>();
            item->selectImage = o->GetComponent<engine::Image>();
            // Kept equal to the position in the list, because selections records itemIndex while
            // item(i) looks up by position.
            item->itemIndex = i;
            list->AddItem(item);
            (void)icon;
        }
        list->onItemSelected = [this](ListViewItem* item) {
            selections.push_back(item->itemIndex);
        };
        h.Frame();
    }
    ListViewItem* item(int i) { return list->items[i].get(); }
    float Alpha(int i) { return item(i)->selectImage->color.a; }

    engine::Canvas* canvas;
    ListView* list;
    std::vector<int> selections;
};

TEST_F(ListViewTest, AClickMovesTheSelectionAndItsHighlight) {
    list->SelectItem(0);
    // SelectItem reports the selection as well, so the list is cleared to leave only what the tap
    // reports.
    selections.clear();
    h.Tap(*item(1)->gameObject());
    EXPECT_EQ(list->SelectedItem(), item(1));
    EXPECT_FALSE(item(0)->Selected());
    EXPECT_TRUE(item(1)->Selected());
    // The highlight is the alpha of selectImage: 0.45 when not selected, 1 when selected.
    EXPECT_FLOAT_EQ(Alpha(0), 0.45f);
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
    EXPECT_THAT(selections, ElementsAre(1));

    // Tapping the item that is already selected reports nothing, unlike calling SelectItem on it
    // from code.
    h.Tap(*item(1)->gameObject());
    EXPECT_THAT(selections, ElementsAre(1));
}

TEST_F(ListViewTest, AnyPointerButtonSelects) {
    h.PressAt(*item(2)->gameObject(), engine::PointerButton::Right);
    h.Release(engine::PointerButton::Right);
    EXPECT_EQ(list->SelectedItem(), item(2));
    EXPECT_THAT(selections, ElementsAre(2));
}

TEST_F(ListViewTest, SelectingFromCodeTellsAgainEvenForTheSelectedItem) {
    list->SelectItem(2);
    list->SelectItem(2);
    EXPECT_THAT(selections, ElementsAre(2, 2));
    EXPECT_TRUE(item(2)->Selected());
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
}

TEST_F(ListViewTest, AnIndexOutsideTheListIsLoggedAndChangesNothing) {
    list->SelectItem(1);
    // The valid indices are 0 to 2, so these are the nearest ones outside on either side.
    for (int bad : {-1, 3}) {
        list->SelectItem(bad);
        EXPECT_EQ(list->SelectedItem(), item(1));
    }
    EXPECT_THAT(selections, ElementsAre(1));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "no item at 3"));
}

TEST_F(ListViewTest, ItemsFindTheirIconAndKeepItWhenTheSpriteIsMissing) {
    // The fixture never assigns icon; the item found its child named "Icon" by itself.
    engine::Image* icon = item(0)->icon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject()->name, "Icon");
    item(0)->SetIcon("Sprites/No/such_icon");
    // A missing sprite leaves the image component in place with a null sprite.
    EXPECT_EQ(icon->sprite, nullptr);
}

}  // namespace
