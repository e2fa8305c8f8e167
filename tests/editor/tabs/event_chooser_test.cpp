// The event chooser and the tabs as the child hears and sees them: the tab
// and chooser sounds, the trigger giving way while the grid is open, and the
// sizes that follow the tablet or phone layout.
#include <gmock/gmock.h>

#include "editor/debugger/debugging_trigger.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/workspace.h"
#include "engine/audio/mixer.h"
#include "engine/files/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/global_config.h"
#include "tests/editor/editor_fixture.h"
#include "tests/fixtures/temp_dir.h"

namespace editor_test {
namespace {

// Runs each test once per layout, on a tablet and on a phone. The screen size is handed to the
// base fixture, and the widths expected below depend on it.
class EventChooserTest : public EditorFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    EventChooserTest() : EditorFixture(GetParam()) {}
    void SetUp() override {
        EditorFixture::SetUp();
        // Files go to a directory of this test's own, so runs do not share data.
        engine::Paths::SetDataDir(dir.path());
        // The null device makes no sound, while the controller can still be asked what is playing.
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
        // The table is comma-separated text with a header row, then one effect a row, found by its
        // id.
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(
            std::string("id,type,name,bundle,folder\n"
                        "4001,EFFECT,click,sounds,Audio/Effect/\n"
                        "4009,EFFECT,block_input,sounds,Audio/Effect/\n"));
    }
    void TearDown() override {
        // The data directory is a global setting, so it is cleared before the temporary directory
        // goes with the fixture.
        engine::Paths::SetDataDir({});
        EditorFixture::TearDown();
    }

    static bool Sounding(int id) { return AudioEffectController::instance()->IsPlaying(id); }
    // Measures the rectangle after layout, not the sizeDelta it was given, which can differ when
    // the anchors stretch.
    static float Width(engine::GameObject& o) { return engine::RectTransform::Of(o)->rect().width; }

    Zodur::EventPanel& tabs() { return *editor.eventPanel; }
    Zodur::EventButton& chooser() { return *editor.workspace->eventButton; }

    fixtures::TempDir dir;
};

TEST_P(EventChooserTest, TheChooserSoundsWhenOpenedAndClosedAndTheTriggerGivesWayMeanwhile) {
    tabs().Reset();
    h->Frames(2);
    engine::GameObject& trigger = *editor.debuggingTrigger->gameObject();
    // The chooser itself animates the trigger: this is the object it shrinks and fades while its
    // grid is open.
    ASSERT_EQ(chooser().animationTarget.get(), &trigger);
    EXPECT_FLOAT_EQ(Width(*chooser().gameObject()), Zodur::EventButton::switchWidth());
    EXPECT_FLOAT_EQ(Width(trigger), Zodur::DebuggingTrigger::width());

    h->Tap(*chooser().gameObject());
    ASSERT_NE(chooser().popup(), nullptr);
    EXPECT_TRUE(Sounding(Zodur::EventButton::OPEN_SOUND));
    // Lets the opening run to its end, so scale and alpha are read at rest.
    h->Frames(30);
    EXPECT_FLOAT_EQ(trigger.transform().localScale().x, 0.0f) << "shrunk away while open";
    EXPECT_FLOAT_EQ(trigger.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);

    // Opening and closing use the same sound id. Without this stop the opening sound could still
    // be playing and the check below would pass for the wrong reason.
    AudioEffectController::instance()->Stop();
    h->Tap(*chooser().items()[1]->gameObject());
    EXPECT_TRUE(Sounding(Zodur::EventButton::OPEN_SOUND)) << "closing sounds too";
    // Longer than the opening wait, because the grid has to be gone and the trigger has to grow
    // back before the checks.
    h->Frames(40);
    EXPECT_EQ(chooser().popup(), nullptr);
    EXPECT_FLOAT_EQ(trigger.transform().localScale().x, 1.0f) << "back once the grid is gone";
    EXPECT_FLOAT_EQ(trigger.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_P(EventChooserTest, ATabTapSoundsAndTheChooserWidthFollowsWhetherAnEventIsChosen) {
    tabs().Reset();
    h->Frames(2);
    const auto& items = tabs().items();
    ASSERT_EQ(items.size(), 2u);
    // Tablet means a width to height ratio below 32 to 21, about 1.52, compared by multiplying
    // across to stay in whole numbers. A 4 by 3 screen gives 84 against 96 and is a tablet; 16 by
    // 9 gives 336 against 288 and is a phone.
    const bool tablet = size_.width * 21 < size_.height * 32;
    EXPECT_FLOAT_EQ(Width(*items[0]->gameObject()), tablet ? 52.0f : 64.0f);

    // The second tab has no event yet, which is what makes the chooser wide.
    h->Tap(*items[1]->gameObject());
    h->Frames(2);
    EXPECT_TRUE(Sounding(Zodur::EventPanelItem::TAB_SOUND));
    EXPECT_EQ(tabs().currItem(), items[1].get());
    // The wide chooser is as wide as the narrow one and the trigger together: 52 and 112 make 164
    // on a tablet, 63 and 159 make 222 on a phone. A change to one of these widths has to be
    // carried into the others.
    EXPECT_FLOAT_EQ(Width(*chooser().gameObject()), tablet ? 164.0f : 222.0f)
        << "the wide look asks for an event";
    h->Tap(*items[0]->gameObject());
    h->Frames(2);
    EXPECT_FLOAT_EQ(Width(*chooser().gameObject()), tablet ? 52.0f : 63.0f);
    EXPECT_FLOAT_EQ(Width(*editor.debuggingTrigger->gameObject()), tablet ? 112.0f : 159.0f);
}

TEST_P(EventChooserTest, AChosenEventShowsItsPictureAndTheGridNamesEachBesideItsPicture) {
    tabs().Reset();
    h->Frames(2);
    Zodur::EventButton& c = chooser();
    ASSERT_TRUE(c.captionImage && c.caption);
    ASSERT_TRUE(c.captionImage->sprite);
    EXPECT_EQ(c.captionImage->sprite->name, "icon_event_start");
    EXPECT_EQ(c.caption->text, "") << "the picture says it";

    h->Tap(*tabs().items()[1]->gameObject());  // a tab with no event yet
    h->Frames(2);
    // Picture and words take turns: with no event there is no sprite, and the caption asks for one
    // instead.
    EXPECT_FALSE(c.captionImage->sprite);
    EXPECT_EQ(c.caption->text, "选择事件");

    h->Tap(*c.gameObject());
    ASSERT_NE(c.popup(), nullptr);
    // In the order of the grid's options: the start of the scene first, then a tap on the actor.
    const char* words[] = {"场景开始时", "点击角色时"};
    ASSERT_EQ(c.items().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The label hangs under the picture, not under the item, so it is found in two steps and a
        // renamed child breaks the lookup.
        engine::Transform* picture = c.items()[i]->gameObject()->transform().Find("Item Image");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(c.items()[i]->image->sprite) << i;
        EXPECT_EQ(picture->Find("Label")->gameObject()->GetComponent<engine::Text>()->text,
                  words[i]);
    }
    // The grid hangs from the chooser's left edge, over the program.
    engine::Canvas::ForceUpdateCanvases();
    // World corners put the grid and the chooser in the same space, although they have different
    // parents. Only x of the first corner is compared, within half a unit.
    const auto grid = engine::RectTransform::Of(*c.popup())->GetWorldCorners();
    const auto button = engine::RectTransform::Of(*c.gameObject())->GetWorldCorners();
    EXPECT_NEAR(grid[0].x, button[0].x, 0.5f);
}

// The layout's own name becomes the suffix of each test's name, so a failure tells which screen it
// was on.
INSTANTIATE_TEST_SUITE_P(Layouts, EventChooserTest, ::testing::Values(kTablet, kPhone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editor_test
