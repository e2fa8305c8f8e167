// The scene list on the built creation screen, by the pointer: the limit of 30
// scenes with its faded add button and its shake, the add button moving into
// the bottom bar on long lists, removal selecting a neighbour and closing the
// numbers' gap, and previews read only for scene ids that are GUIDs.
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

using ScenePanelTest = ScreenFixture;

TEST_F(ScenePanelTest, AFullListFadesItsAddButtonAndShakesItWithTheRefusalSound) {
    Open();
    ScenePanel::AddButton& add = *list->content->addButton;
    for (int i = 1; i < ScenePanel::Main::SCENE_LIMIT; ++i) {
        h.Tap(*add.gameObject());
        h.Frame();
    }
    ASSERT_EQ(list->GetKSceneCount(), 30);
    EXPECT_EQ(controller->GetAllKScene().size(), 30u);
    // Thirty items are taller than the screen: the add button sits in the bottom bar.
    EXPECT_EQ(add.transform().parent(), static_cast<engine::Transform*>(list->content->mask.get()));
    EXPECT_FLOAT_EQ(add.image->color.a, 0.7f);

    engine::RectTransform& rect = *engine::RectTransform::Of(*add.gameObject());
    const float x0 = rect.anchoredPosition().x;
    h.Tap(*add.gameObject());
    EXPECT_EQ(list->GetKSceneCount(), 30);
    EXPECT_EQ(Effects(4007), 1);
    EXPECT_FALSE(add.IsClickFinished());
    float furthest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        h.Frame(0.025);
        furthest = std::max(furthest, std::abs(rect.anchoredPosition().x - x0));
    }
    EXPECT_NEAR(furthest, 5.0f, 1.0f);
    h.Frames(10);
    EXPECT_TRUE(add.IsClickFinished());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, x0);

    // A removal brings the list under its limit: the button is white again.
    h.Tap(*list->CurrentItem()->removeButton->gameObject());
    EXPECT_EQ(list->GetKSceneCount(), 29);
    EXPECT_FLOAT_EQ(add.image->color.a, 1.0f);
}

TEST_F(ScenePanelTest, RemovalSelectsTheNeighbourAndTheNumbersCloseTheGap) {
    Open();
    for (int i = 0; i < 3; ++i) h.Tap(*list->content->addButton->gameObject());
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
    auto name = [&](int position) { return list->content->Items()[position]->gameObject()->name; };
    const std::string second = name(1), third = name(2), last = name(3);

    h.Tap(*list->content->Items()[1]->gameObject());  // the second, then removed
    h.Tap(*list->CurrentItem()->removeButton->gameObject());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->CurrentItem()->gameObject()->name, third);  // moved into its place
    EXPECT_EQ(controller->GetCurrentKScene()->GetIndex(), 1);
    EXPECT_EQ(deleted, std::vector<std::string>{second});

    h.Tap(*list->content->Items()[2]->gameObject());  // the last, then removed
    h.Tap(*list->CurrentItem()->removeButton->gameObject());
    EXPECT_EQ(list->CurrentItem()->gameObject()->name, third);  // the one before it
    EXPECT_FALSE(controller->GetAllKScene().count(last));

    h.Tap(*list->CurrentItem()->removeButton->gameObject());
    ASSERT_EQ(list->content->ItemCount(), 1);
    // The last scene stays: its item shows no remove button.
    EXPECT_FALSE(list->CurrentItem()->removeButton->gameObject()->activeSelf());
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1"});
    // Only the selected scene is on the stage.
    for (const auto& [id, scene] : controller->GetAllKScene())
        EXPECT_EQ(scene->gameObject()->activeSelf(), id == list->CurrentItem()->gameObject()->name);
}

TEST_F(ScenePanelTest, OnlyAGuidNamesAPreviewFile) {
    EXPECT_EQ(previews->asked, std::vector<std::string>{first});
    controller->CreateScene("../../elsewhere");
    EXPECT_EQ(previews->asked.size(), 1u);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "is no GUID"));
    EXPECT_TRUE(engine::IsGuid("3F1C2A4E-8b7d-4c21-9e5a-1d2b3c4d5e6f"));
    for (const char* text :
         {"", "scene-1", "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6",
          "3f1c2a4e/8b7d-4c21-9e5a-1d2b3c4d5e6f", "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6g"})
        EXPECT_FALSE(engine::IsGuid(text)) << text;
}

TEST_F(ScenePanelTest, ASecondTapOnTheSceneButtonDuringTheSlideDoesNothing) {
    h.Tap(*engine::GameObject::Find("SceneButton"));
    EXPECT_TRUE(list->IsShowing());
    const int blockers = static_cast<int>(engine::GameObject::Find("Blocker") != nullptr);
    h.Tap(*engine::GameObject::Find("SceneButton"));  // under the blocker: it takes no tap
    h.RunFor(0.6);
    EXPECT_FALSE(list->IsShowing());
    EXPECT_EQ(blockers, 1);
    EXPECT_EQ(Effects(4002), 1);
}

}  // namespace
}  // namespace creation_test
