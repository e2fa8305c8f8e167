// The lesson's mask on a bare canvas: which touches it lets through, the
// spots it makes and how they pop in, what Clear leaves, and the finger's
// stroke as its object is hidden and shown.
#include "lessons/guide/guide_mask.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "framework/ui/screen_widgets.h"
#include "lessons/guide/guide_finger_anim.h"

namespace {

using lessons::GuideMask;
using lessons::SpotShape;

class GuideMaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetResolution(1024, 768);
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("WSCanvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->referenceResolution = {1024.0f, 768.0f};
        root->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        back = screen_widgets::Rect("BackButton", &root->transform(), {0, 1}, {60, -40}, {96, 64});
        button =
            screen_widgets::Rect("Button", &root->transform(), {0.5f, 0.5f}, {200, 0}, {80, 40});
        button->gameObject()->AddComponent<engine::Button>();
        screen_widgets::Paint(button, screen_widgets::WHITE);
        mask = lessons::MakeGuideMask(&root->transform())->GetComponent<GuideMask>();
        mask->gameObject()->SetActive(true);
        mask->Setup(*canvas, back, nullptr);
        h.Frame();
    }
    glm::vec2 Centre(engine::RectTransform& rect) {
        return engine::test::Harness::ScreenPointOf(*rect.gameObject());
    }

    engine::test::Harness h;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* back = nullptr;
    engine::RectTransform* button = nullptr;
    GuideMask* mask = nullptr;
};

TEST_F(GuideMaskTest, OnlyTheValidPlacesAndTheBackButtonLetTouchesThrough) {
    EXPECT_TRUE(mask->TakesTouch(Centre(*button), nullptr));
    EXPECT_FALSE(mask->TakesTouch(Centre(*back), nullptr));
    // An empty list of kinds adds nothing; a button's kind adds its rectangle.
    mask->FocusUI(*button->gameObject(), {});
    EXPECT_TRUE(mask->TakesTouch(Centre(*button), nullptr));
    mask->FocusUI(*button->gameObject(), {GuideMask::Has<engine::Button>});
    EXPECT_FALSE(mask->TakesTouch(Centre(*button), nullptr));
    // The overlay itself answers the event system the same way.
    EXPECT_TRUE(mask->overlay()->Raycast({300, 300}, nullptr));
    EXPECT_FALSE(mask->overlay()->Raycast(Centre(*button), nullptr));
    // Clear leaves the back button's area, and only it.
    mask->Clear();
    EXPECT_TRUE(mask->TakesTouch(Centre(*button), nullptr));
    EXPECT_FALSE(mask->TakesTouch(Centre(*back), nullptr));
    EXPECT_EQ(mask->validUI.size(), 1u);
}

TEST_F(GuideMaskTest, ARoundSpotOverAWidgetTakesItsLargerSideAndPopsIn) {
    engine::RectTransform* spot =
        mask->CreateSpot(*button, true, glm::vec3(1.2f), SpotShape::Circle);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->sizeDelta(), glm::vec2(80, 80));
    EXPECT_NEAR(spot->localScale().x, 2.4f, 1e-4f);
    EXPECT_EQ(Centre(*spot), Centre(*button));
    h.RunFor(0.55);
    EXPECT_NEAR(spot->localScale().x, 1.2f, 1e-4f);
    // It is lit through the dark layer; the widget below still takes the touch.
    EXPECT_EQ(mask->overlay()->holeCount(), 1);
    EXPECT_TRUE(mask->overlay()->InHole(Centre(*button), nullptr));

    engine::RectTransform* square =
        mask->CreateSpot(*button, false, glm::vec3(0.0f), SpotShape::Square);
    EXPECT_EQ(square->sizeDelta(), glm::vec2(80, 40));
    EXPECT_EQ(square->localScale(), glm::vec3(1.0f));  // (0, 0, 0) means 1
    mask->Clear();
    h.Frame();
    EXPECT_EQ(mask->cacheParent->childCount(), 0);
    EXPECT_EQ(mask->overlay()->holeCount(), 0);
}

TEST_F(GuideMaskTest, TheFingerStartsOverWhenItIsShownAgainAfterAHiddenGlide) {
    engine::GameObject* hand = lessons::MakeGuideFinger(mask->cacheParent.get());
    auto* finger = hand->GetComponent<lessons::GuideFingerAnim>();
    finger->fromPos = {-100, 0, 0};
    finger->toPos = {100, 50, 0};
    hand->SetActive(true);
    using Phase = lessons::GuideFingerAnim::Phase;
    h.Frame();
    EXPECT_EQ(finger->phase(), Phase::Pressed);
    EXPECT_EQ(glm::vec2(hand->transform().localPosition()), glm::vec2(-100, 0));
    h.RunFor(1.2);
    EXPECT_EQ(finger->phase(), Phase::Gliding);
    // Hidden during the glide: it does not lift; shown again, it presses at the start.
    hand->SetActive(false);
    h.RunFor(1.0);
    hand->SetActive(true);
    h.Frame();
    EXPECT_EQ(finger->phase(), Phase::Pressed);
    EXPECT_EQ(glm::vec2(hand->transform().localPosition()), glm::vec2(-100, 0));
    // A whole stroke: press 1 s, glide 0.5 s, lift 1.2 s, away 0.5 s, and again.
    h.RunFor(1.6);
    EXPECT_EQ(finger->phase(), Phase::Lifted);
    EXPECT_NEAR(hand->transform().localPosition().x, 100.0f, 1e-3f);
    h.RunFor(1.3);
    EXPECT_EQ(finger->phase(), Phase::Away);
    h.RunFor(0.6);
    EXPECT_EQ(finger->phase(), Phase::Pressed);
}

}  // namespace
