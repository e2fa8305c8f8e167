// The screen's registry and the right panel on the built screen: the
// interaction panel shown once with its scene's mark and never replaced, the
// parts found by name, the contract's answers, the editor host's slide, area\n// and mask, and the
// ending panel's one layout correction.
#include "creation/screen/library/material_lib.h"
#include "creation/screen/play/play_controls.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "stage/scene/stage_controller.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

using RegistryTest = ScreenFixture;

TEST_F(RegistryTest, TheInteractionPanelIsShownOnceMarksItsSceneAndIsNeverReplaced) {
    KComponents& parts = *KComponents::GetInstance();
    engine::GameObject* panel = parts.GetInteractionPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    parts.ShowInteractionPanel();
    // The second call must change nothing: showing an open panel is allowed.
    parts.ShowInteractionPanel();
    EXPECT_TRUE(panel->activeSelf());
    // Showing also marks the current scene, so the scene itself knows that its panel is open.
    EXPECT_TRUE(controller->GetCurrentKScene()->GetInteractionPanelActive());
    // The registry already holds a panel, so this one is ignored and the first stays registered.
    parts.SetInteractionPanel(engine::GameObject::Create("Another"));
    EXPECT_EQ(parts.GetInteractionPanel(), panel);
    // With no current scene there is nothing to unmark, and hiding must get by without one.
    controller->SetCurrentScene(nullptr);
    parts.HideInteractionPanel();  // no scene: only the panel hides
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RegistryTest, PartsAreFoundByNameAndTheContractIsAnswered) {
    KComponents& parts = *KComponents::GetInstance();
    EXPECT_NE(parts.GetWSCanvas(), nullptr);
    EXPECT_NE(parts.GetStageRect(), nullptr);
    // A part that is not found comes back as null with a warning in the log, so callers have to
    // check for it.
    EXPECT_EQ(parts.GetEventButton(), nullptr);  // the event tabs are not on this screen yet
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "can not find gameObject EventButton"));

    const float scale = parts.GetWSCanvas()->scaleFactor();
    // The stage controller keeps the editor's width in canvas units; the controller answers in
    // screen pixels, hence the factor.
    EXPECT_FLOAT_EQ(controller->GetBlockEditorScreenWidth(),
                    parts.GetStageController()->blockEditorWidth() * scale);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    EXPECT_TRUE(controller->IsInterfaceAt({width - 20.0f, height * 0.5f}));   // the editor
    EXPECT_FALSE(controller->IsInterfaceAt({width * 0.25f, height * 0.5f}));  // the stage
    std::optional<StageLayout> layout = controller->GetStageLayout();
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(layout->canvasScale, scale);
    // The layout carries the stage's size unscaled and the canvas scale beside it, so a reader
    // that wants pixels multiplies the two.
    EXPECT_EQ(layout->stageSizeDelta, parts.GetStageRect()->sizeDelta());
}

TEST_F(RegistryTest, TheEditorHostSlidesTheEditorOutAndBackOnlyOnAChange) {
    KComponents& parts = *KComponents::GetInstance();
    Zodur::ZodurWrapper& host = *parts.GetZodurWrapper();
    engine::RectTransform& editor = *engine::RectTransform::Of(*host.gameObject());
    const float scale = parts.GetWSCanvas()->scaleFactor();
    EXPECT_FLOAT_EQ(host.GetScaleFactor(), scale);
    EXPECT_FLOAT_EQ(host.GetWidth(), editor.rect().width);
    EXPECT_TRUE(host.GetActive());
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, 0.0f);

    host.SetActive(false);
    EXPECT_FALSE(host.GetActive());
    // The editor slides right by a whole screen width, turned from pixels into canvas units. On a
    // screen 1280 pixels wide at a scale of 2 that would be 640 units.
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, engine::Screen::width() / scale);
    // The 5 is a marker that no slide produces. Had the repeated call laid the editor out again, x
    // would be back at the full offset.
    editor.SetAnchoredPositionX(5.0f);  // a repeated call is no change and leaves it be
    host.SetActive(false);
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, 5.0f);
    host.SetActive(true);
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, 0.0f);

    RightPanel& right = *parts.GetRightPanel();
    EXPECT_FLOAT_EQ(right.GetSize().x, editor.rect().width);
    // The panel switches the host through the same active state as SetActive, so the two parts
    // must end up opposite after either switch.
    right.SwitchActivePanel();  // the editor and the material library swap
    EXPECT_FALSE(host.GetActive());
    EXPECT_TRUE(parts.GetMaterialLib()->GetActive());
    right.SwitchActivePanel();
    EXPECT_TRUE(host.GetActive());
    EXPECT_FALSE(parts.GetMaterialLib()->GetActive());
}

TEST_F(RegistryTest, TheProgramAreaIsTheRightHandStripAsWideAsTheEditor) {
    Zodur::ZodurWrapper& host = *KComponents::GetInstance()->GetZodurWrapper();
    // The host's width is in canvas units and is scaled before it is taken from the screen's. With
    // a 1280 pixel screen, a width of 400 and a scale of 1.5, the edge lies at 680: 679 and 680
    // are outside, 681 is inside. The boundary itself belongs to the stage.
    const float edge = engine::Screen::width() - host.GetWidth() * host.GetScaleFactor();
    const float y = engine::Screen::height() * 0.5f;
    EXPECT_FALSE(host.IsProgramArea({edge - 1.0f, y}));
    EXPECT_FALSE(host.IsProgramArea({edge, y}));
    EXPECT_TRUE(host.IsProgramArea({edge + 1.0f, y}));
    // A screen point over the editor maps onto the editor's plane and back.
    const glm::vec2 point{edge + 40.0f, y};
    // The two conversions must undo each other. Half a pixel of slack absorbs the float error of
    // going through world space and back.
    const glm::vec3 world = host.GetWorldPosition(point.x, point.y);
    const glm::vec2 back = host.GetScreenXY(world);
    EXPECT_NEAR(back.x, point.x, 0.5f);
    EXPECT_NEAR(back.y, point.y, 0.5f);
}

TEST_F(RegistryTest, TheEditorsMaskDrawsOnTopAtTheEditorsWidth) {
    KComponents& parts = *KComponents::GetInstance();
    Zodur::ZodurWrapper& host = *parts.GetZodurWrapper();
    engine::GameObject* mask = parts.GetZodurWrapperMask();
    ASSERT_NE(mask, nullptr);
    engine::Transform& root = host.transform();
    // Siblings are drawn in child order, so the mask has to be the last child to cover the rest of
    // the editor. A child added after it would be drawn over it.
    EXPECT_EQ(root.GetChild(root.childCount() - 1), &mask->transform());
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*mask)->rect().width, host.GetWidth());
}

TEST_F(RegistryTest, TheEndingPanelLinesUpItsBackButtonOnlyOnTheFirstEnding) {
    auto* ending = KComponents::GetInstance()->GetEndingPanel()->GetComponent<EndingPanel>();
    ASSERT_NE(ending, nullptr);
    // The layout is not done when the screen is built; it waits until an ending is entered, after
    // which IsInitialized turns true.
    EXPECT_FALSE(ending->IsInitialized());
    controller->EnterRunning();
    h.Frames(2);
    controller->EnterEnding();
    h.Frames(2);
    ASSERT_TRUE(ending->IsInitialized());
    // Half the difference between canvas and stage width is the margin beside a centred stage, and
    // the editing button's own offset is added to it. A canvas of 1000, a stage of 600 and an
    // offset of 30 would give 200 + 30 = 230.
    const float expected = (ending->wsCanvas->rect().width - ending->stage->rect().width) * 0.5f +
                           ending->editingBtn->anchoredPosition().x;
    EXPECT_FLOAT_EQ(ending->backBtn->anchoredPosition().x, expected);

    // A second ending keeps whatever the first one laid out.
    ending->backBtn->SetAnchoredPositionX(expected + 30.0f);
    // Goes through editing and running again so that the panel is really left and entered anew. A
    // second correction would put the button back at expected and lose the 30 units added above.
    controller->EnterEditing();
    h.Frames(2);
    controller->EnterRunning();
    h.Frames(2);
    controller->EnterEnding();
    h.Frames(2);
    EXPECT_TRUE(ending->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(ending->backBtn->anchoredPosition().x, expected + 30.0f);
}

}  // namespace
}  // namespace creation_test
