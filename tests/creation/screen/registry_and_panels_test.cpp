// The screen's registry and the right panel on the built screen: the
// interaction panel shown once with its scene's mark and never replaced, the
// parts found by name, the contract's answers, and the editor slid out and in.
#include "creation/screen/play/play_controls.h"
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
    parts.ShowInteractionPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(controller->GetCurrentKScene()->GetInteractionPanelActive());
    parts.SetInteractionPanel(engine::GameObject::Create("Another"));
    EXPECT_EQ(parts.GetInteractionPanel(), panel);
    controller->SetCurrentScene(nullptr);
    parts.HideInteractionPanel();  // no scene: only the panel hides
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RegistryTest, PartsAreFoundByNameAndTheContractIsAnswered) {
    KComponents& parts = *KComponents::GetInstance();
    EXPECT_NE(parts.GetWSCanvas(), nullptr);
    EXPECT_NE(parts.GetStageRect(), nullptr);
    EXPECT_EQ(parts.GetEventButton(), nullptr);  // the event tabs are not on this screen yet
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "can not find gameObject EventButton"));

    const float scale = parts.GetWSCanvas()->scaleFactor();
    EXPECT_FLOAT_EQ(controller->GetBlockEditorScreenWidth(),
                    parts.GetStageController()->blockEditorWidth() * scale);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    EXPECT_TRUE(controller->IsInterfaceAt({width - 20.0f, height * 0.5f}));   // the editor
    EXPECT_FALSE(controller->IsInterfaceAt({width * 0.25f, height * 0.5f}));  // the stage
    std::optional<StageLayout> layout = controller->GetStageLayout();
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(layout->canvasScale, scale);
    EXPECT_EQ(layout->stageSizeDelta, parts.GetStageRect()->sizeDelta());
}

TEST_F(RegistryTest, TheRightPanelSlidesTheEditorOutAndBackOnlyOnAChange) {
    RightPanel& right = *KComponents::GetInstance()->GetRightPanel();
    engine::RectTransform& editor = *right.zodur.get();
    EXPECT_TRUE(right.EditorActive());
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, 0.0f);
    right.SetEditorActive(false);
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, editor.rect().width);
    right.SetEditorActive(true);
    right.SetEditorActive(true);
    EXPECT_FLOAT_EQ(editor.anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(right.GetSize().x, editor.rect().width);
    // Without a material library there is nothing to switch to.
    right.SwitchActivePanel();
    EXPECT_TRUE(right.EditorActive());
}

}  // namespace
}  // namespace creation_test
