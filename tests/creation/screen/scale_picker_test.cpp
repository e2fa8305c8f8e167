// The scale picker and the spotlight on the built screen: the panel opens over
// a spotlight that widens on the actor and closes in, its slider previews the
// scale on the stage, confirm writes the value as the block stores it on any
// device, cancel writes nothing, and the actor's scale comes back either way.
#include <gmock/gmock.h>

#include <locale>

#include "blocks/steps/block_params.h"
#include "blocks/toolbox/block_config_interactive.h"
#include "creation/screen/focus/focus_scale_component.h"
#include "creation/screen/focus/spotlight_mask.h"
#include "creation/screen/interaction/interaction_panel.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/scene/camera_manager.h"
#include "tests/blocks/toolbox/block_config_fake_input.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

using blocks_test::FakeInteractiveInput;
using SetCall = FakeInteractiveInput::SetCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Numbers written with a decimal comma, as on a device set to such a language.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class ScalePickerTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        actor = controller->AddKActor("KBody", "Actor", "", {-1.0f, 0.0f, 0.0f}, glm::vec3(1.0f),
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        controller->SetCurrentKActor(actor);
        h.Frames(2);
    }
    void Ask() {
        block_config::ScaleInput().onRequireInput(input);
        h.Frame();
    }
    float Placed() const { return actor->GetRaycasterHandler()->originScale.x; }
    float Looks() const { return actor->transform().localScale().x; }
    static engine::RectTransform& Circle() {
        return *engine::RectTransform::Of(*engine::GameObject::Find("CircleMask"));
    }
    // Drags the slider's handle from its track's left end by dx screen pixels.
    void DragSlider(float dx) {
        engine::GameObject& slider = *engine::GameObject::Find("ScaleSlider");
        engine::RectTransform& rect = *engine::RectTransform::Of(slider);
        const float k = KComponents::GetInstance()->GetWSCanvas()->scaleFactor();
        const glm::vec2 centre = engine::test::Harness::ScreenPointOf(slider);
        h.PressAt(centre - glm::vec2(rect.rect().width * rect.localScale().x * k * 0.5f, 0.0f));
        h.MoveBy({dx, 0.0f}, 4);
        h.Release();
    }

    std::shared_ptr<FakeInteractiveInput> input = std::make_shared<FakeInteractiveInput>();
    KActor* actor = nullptr;
};

TEST_F(ScalePickerTest, OpensOverASpotlightThatWidensOnTheActorThenClosesIn) {
    Ask();
    ASSERT_NE(Shown("FocusScalePanel"), nullptr);
    ASSERT_NE(Shown("SpotlightMask"), nullptr);
    EXPECT_FLOAT_EQ(Circle().localScale().x, 2.0f);  // 4:3, a tablet
    const float k = KComponents::GetInstance()->GetWSCanvas()->scaleFactor();
    EXPECT_LT(glm::distance(engine::test::Harness::ScreenPointOf(*Circle().gameObject()),
                            StageScreenOf(actor->GetCenterPoint())),
              1.0f * k);
    h.RunFor(1.3);
    EXPECT_FLOAT_EQ(Circle().localScale().x, 1.0f);
    EXPECT_NE(Shown("ScaleSlider"), nullptr);
    // The spotlight lets no touch through to the stage.
    EXPECT_TRUE(controller->IsInterfaceAt(StageScreenOf(actor->GetCenterPoint())));
}

TEST_F(ScalePickerTest, TheSliderPreviewsAndConfirmWritesAPointOnAnyDevice) {
    const std::locale before = std::locale::global(std::locale(std::locale(), new CommaDecimals));
    Ask();
    h.RunFor(1.3);
    DragSlider(1000.0f);  // past the end
    EXPECT_FLOAT_EQ(Placed(), 1.5f);
    EXPECT_NEAR(Looks(), 1.5f, 1e-4f);
    auto* slider = engine::GameObject::Find("ScaleSlider")->GetComponent<ScaleSlider>();
    slider->SetValue(1.2f);
    h.Tap(*engine::GameObject::Find("ConfirmButton"));
    EXPECT_THAT(input->sets, ElementsAre(SetCall{"1.2", true}));
    h.RunFor(0.6);
    EXPECT_EQ(engine::GameObject::Find("FocusScalePanel"), nullptr);
    EXPECT_FLOAT_EQ(Placed(), 1.0f);  // the picker chose a value; the actor is as it was
    EXPECT_NEAR(Looks(), 1.0f, 1e-4f);
    // The interaction panel it brings back reads the actor's own scale.
    auto* floating =
        KComponents::GetInstance()->GetInteractionPanel()->GetComponent<InteractionPanel>();
    EXPECT_FLOAT_EQ(floating->scaleHandler->value(), 1.0f);
    std::locale::global(before);
    // A project saved with the comma reads the same.
    EXPECT_FLOAT_EQ(BlockParams::ParseDecimal("1,2"), 1.2f);
    EXPECT_FLOAT_EQ(BlockParams::ParseDecimal(*input->sets[0].value), 1.2f);
}

TEST_F(ScalePickerTest, CancelWritesNothingAndPutsTheScaleBack) {
    Ask();
    h.RunFor(1.3);
    DragSlider(60.0f);
    EXPECT_GT(Placed(), 0.75f);
    EXPECT_LT(Placed(), 1.0f);
    h.Tap(*engine::GameObject::Find("CancelButton"));
    EXPECT_THAT(input->sets, ElementsAre(SetCall{std::nullopt, false}));
    h.Frame();
    EXPECT_EQ(engine::GameObject::Find("FocusScalePanel"), nullptr);
    EXPECT_FLOAT_EQ(Placed(), 1.0f);
}

TEST_F(ScalePickerTest, OutsideEditingNothingOpens) {
    controller->EnterRunning();
    h.Frames(2);
    Ask();
    EXPECT_EQ(engine::GameObject::Find("FocusScalePanel"), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Trying to start scaling out of editing"));
}

class PhoneSpotlightTest : public ScalePickerTest {
  protected:
    void SetUp() override {
        screenWidth = 1280;
        screenHeight = 720;
        ScalePickerTest::SetUp();
    }
};

TEST_F(PhoneSpotlightTest, OpensThreeTimesWideAndSettlesAtOneAndAHalfEachTime) {
    for (int time = 0; time < 2; ++time) {
        Ask();
        EXPECT_FLOAT_EQ(Circle().localScale().x, 3.0f) << "opening " << time;
        h.RunFor(1.3);
        EXPECT_FLOAT_EQ(Circle().localScale().x, 1.5f) << "settled " << time;
        h.Tap(*engine::GameObject::Find("CancelButton"));
        h.Frame();
        input->sets.clear();
    }
}

}  // namespace
}  // namespace creation_test
