// The creation screen on a phone-shaped screen: the buttons beside the stage
// move into the room the stage leaves on either side, or next to their
// neighbour where that room is too small; their heights stay.
#include "creation/screen/play/play_controls.h"
#include "creation/screen/ui_phone_adaptation.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/workspace/toolbox.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/helpers/screen_tool.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

// Checks the layout of a phone-shaped creation screen against sums worked out in the tests. The
// first test stretches the stage, runs the adaptation again and compares the buttons' places with
// the room left on either side. The others look up the finished screen's parts through KComponents
// and check which toolbox it holds and where the running buttons lie.
class PhoneLayoutTest : public ScreenFixture {
  protected:
    void SetUp() override {
        // Both sizes are set before the base SetUp runs, so that it starts with the phone's shape.
        screenWidth = 1170;  // a 2340 x 1080 phone at half size
        screenHeight = 540;
        ScreenFixture::SetUp();
    }
    static engine::RectTransform& RectOf(const char* name) {
        return *engine::RectTransform::Of(*engine::GameObject::Find(name));
    }
};

TEST_F(PhoneLayoutTest, TheStagesButtonsMoveIntoTheRoomBesideTheStage) {
    ASSERT_FALSE(ScreenTool::IsTablet());
    auto* adaptation =
        KComponents::GetInstance()->GetWSCanvas()->gameObject()->GetComponent<UIPhoneAdaptation>();
    ASSERT_NE(adaptation, nullptr);
    engine::RectTransform& stage = *adaptation->stage.get();
    engine::RectTransform& start = RectOf("StartButton");
    engine::RectTransform& scene = RectOf("SceneButton");
    engine::RectTransform& back = RectOf("BackButton");
    engine::RectTransform& remove = RectOf("RemoveButton");
    const float editorWidth = adaptation->zodurPanel->rect().width;
    const float scale = KComponents::GetInstance()->GetWSCanvas()->scaleFactor();

    // As built, then with a stage so wide that neither side has room.
    for (const float extra : {0.0f, adaptation->leftDistance + adaptation->rightDistance}) {
        SCOPED_TRACE(extra);
        // The list of extras is evaluated once, before the first pass, so the second pass widens
        // the stage by the distances as built, which together are the whole free width.
        stage.SetSizeDelta(stage.sizeDelta() + glm::vec2(extra, 0.0f));
        // The rects must follow the new size before Init and the sums below read them.
        engine::Canvas::ForceUpdateCanvases();
        // The heights are read before Init, to show that it moves the buttons only sideways.
        const float startY = start.anchoredPosition().y;
        const float removeY = remove.anchoredPosition().y;
        adaptation->Init(scale);

        // Dividing by the scale turns pixels into canvas units: at a scale of 0.5, 1170 pixels are
        // 2340 units.
        const float free = engine::Screen::width() / scale - editorWidth - stage.rect().width;
        // The left side gets twice the room of the right: 600 free units give 400 and 200.
        EXPECT_NEAR(adaptation->leftDistance, free * 2.0f / 3.0f, 0.01f);
        EXPECT_NEAR(adaptation->rightDistance, free / 3.0f, 0.01f);
        const float left = adaptation->leftDistance;
        const float right = adaptation->rightDistance;
        const float backWidth = back.rect().width;
        // With 400 units on the left and a back button 100 wide, 300 remain, so the centre goes to
        // 200. With 150, only 50 remain, under the 60 needed, and it goes to 108.
        const float leftX = left - backWidth >= 60.0f ? left * 0.5f : backWidth + 8.0f;
        for (engine::RectTransform* button : {&start, &scene}) {
            // The anchored x of the button's centre.
            EXPECT_NEAR(
                button->anchoredPosition().x - (button->pivot().x - 0.5f) * button->rect().width,
                leftX, 0.01f);
        }
        // Measured leftwards, hence negative. With an editor 800 wide, 200 units of room and a
        // button 80 wide, x is -(800 + 100 - 40) = -860, the right edge of a button centred in the
        // gap.
        const float removeX = right >= 60.0f
                                  ? -(editorWidth + right * 0.5f - remove.rect().width * 0.5f)
                                  : -(editorWidth + 8.0f);
        EXPECT_NEAR(remove.anchoredPosition().x, removeX, 0.01f);
        EXPECT_FLOAT_EQ(start.anchoredPosition().y, startY);
        EXPECT_FLOAT_EQ(remove.anchoredPosition().y, removeY);
        // Proves that the widened stage really reached both narrow cases; the sums above would
        // also pass without them.
        if (extra > 0.0f) {
            EXPECT_LT(right, 60.0f);
            EXPECT_LT(left - backWidth, 60.0f);
        }
    }
}

TEST_F(PhoneLayoutTest, TheScreenFindsThePhonesToolbox) {
    engine::GameObject* toolbox = KComponents::GetInstance()->GetToolBox();
    ASSERT_TRUE(toolbox);
    EXPECT_EQ(toolbox->name, "ToolboxPhone");
    EXPECT_TRUE(toolbox->GetComponent<Zodur::Toolbox>());
}

TEST_F(PhoneLayoutTest, TheRunningPanelsButtonsTakeThePhoneSizeAndPlaces) {
    KComponents& parts = *KComponents::GetInstance();
    RunningPanel& running = *parts.GetRunningPanel();
    auto* ending = parts.GetEndingPanel()->GetComponent<EndingPanel>();
    ASSERT_NE(ending, nullptr);
    struct Case {
        engine::RectTransform* rect;
        glm::vec2 position;
    };
    auto rectOf = [](engine::Component* part) {
        return engine::RectTransform::Of(*part->gameObject());
    };
    // The last three stand in a row with centres 104 apart: 88 for the button and 16 for the gap.
    for (const Case& c : {Case{ending->editingBtn.get(), {20, -24}},
                          Case{rectOf(running.prevSceneButton.get()), {-216, -24}},
                          Case{rectOf(running.sceneIndexPanel.get()), {-112, -24}},
                          Case{rectOf(running.nextSceneButton.get()), {-8, -24}}}) {
        // Stops before the trace below reads the name through the pointer.
        ASSERT_NE(c.rect, nullptr);
        SCOPED_TRACE(c.rect->gameObject()->name);
        EXPECT_EQ(c.rect->sizeDelta(), glm::vec2(88, 88));
        EXPECT_EQ(c.rect->anchoredPosition(), c.position);
    }
}

}  // namespace
}  // namespace creation_test
