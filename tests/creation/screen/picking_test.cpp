// Stage picks on the built screen, through the pointer: what each kind of pick
// takes from the ground, the sky and the actors, the markers of picked
// points, the show's hint bar and choosing guide, and the cancel button.
#include <gmock/gmock.h>

#include "blocks/toolbox/block_config_interactive.h"
#include "creation/screen/picking/picking_panel_controller.h"
#include "engine/render/camera.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/global_config.h"
#include "stage/actor/k_actor.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/camera_manager.h"
#include "tests/blocks/toolbox/block_config_fake_input.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

using blocks_test::FakeInteractiveInput;
using SetCall = FakeInteractiveInput::SetCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens stage picks as a block's input would, taps the built screen and reads what the pick hands
// back. Ask gives the fake input to StagePickInput, the taps go through the harness's pointer, and
// the answer arrives some frames later in the input's list of sets. A value there means that
// something was picked, while an empty one with false means cancelled. Tests that pick more than
// once clear that list and let the panel close before they ask again, because a pick asked for
// while another is open is refused.
class PickingTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The table holds the sounds the tests listen for: 3003 when the flag is put down, 4001
        // for the cancel button and 6002 for the guide's voice.
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(
            std::string("id,type,name,bundle,folder\n"
                        "3003,EFFECT,item_place,sounds,Audio/Effect/\n"
                        "4001,EFFECT,click,sounds,Audio/Effect/\n"
                        "6002,EFFECT,hint_goTo,sounds,Audio/Hint/\n"));
        source = Place("Source", {-1.5f, 0.0f, 0.0f});
        other = Place("Other", {1.0f, 0.0f, 1.0f});
        // The current actor is the source of the picks, the one most kinds refuse as an answer.
        controller->SetCurrentKActor(source);
        h.Frames(2);
    }
    KActor* Place(const std::string& id, glm::vec3 at) {
        return controller->AddKActor("KBody", id, "", at, glm::vec3(1.0f),
                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // What the block's input asks for, as a tap on the input does.
    void Ask(PickingType type, int voice = 6002) {
        block_config::StagePickInput(type, voice, "").onRequireInput(input);
        h.Frame();
    }
    // Null once no pick is open, which the tests use to wait for the end of one.
    PickingPanel* Panel() { return PickingPanelController::GetInstance()->OpenPanel(); }
    static bool Sounding(int id) { return AudioEffectController::instance()->IsPlaying(id); }

    std::shared_ptr<FakeInteractiveInput> input = std::make_shared<FakeInteractiveInput>();
    KActor* source = nullptr;
    KActor* other = nullptr;
    const glm::vec3 ground{-0.5f, 0.0f, -1.5f};
};

TEST_F(PickingTest, AGroundTapPutsAFlagThenWritesThePositionIntoTheBlock) {
    Ask(PickingType::GOTO);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->gameObject()->name, "PickingGoToBlocksPanel");
    EXPECT_FALSE(controller->IsLookAtPickOpen());
    // The bar needs time to slide in, so it is looked for only after 1.2 seconds.
    h.RunFor(1.2);
    EXPECT_NE(Shown("TopWrapper"), nullptr);  // the hint bar has slid in

    h.Tap(StageScreenOf(ground));
    EXPECT_TRUE(Sounding(3003));
    EXPECT_EQ(Shown("TopWrapper"), nullptr);
    h.Frame();
    engine::GameObject* flag = Shown("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_NEAR(flag->transform().position().x, -0.5f, 0.06f);
    EXPECT_THAT(input->sets, IsEmpty());               // only once the flag has gone
    h.Tap(*engine::GameObject::Find("CancelButton"));  // too late: the ground has decided

    ASSERT_TRUE(h.RunUntil([&] { return !input->sets.empty(); }, 400));
    EXPECT_EQ(Shown("Flag"), nullptr);
    // Exactly one call, so the late tap on cancel has added no empty answer.
    EXPECT_THAT(input->sets, ElementsAre(SetCall{"(-0.5, 0.0, -1.5)", true}));
    h.RunFor(0.3);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(controller->pickingCallback, nullptr);
}

TEST_F(PickingTest, AnActorTapWritesItsIdAndTheSourceDoesNotAnswer) {
    Ask(PickingType::GOTO);
    h.Tap(StageScreenOf(source->GetCenterPoint()));
    h.RunFor(0.5);
    EXPECT_THAT(input->sets, IsEmpty());
    h.Tap(StageScreenOf(other->GetCenterPoint()));
    // An actor's answer is given fewer frames to come than the ground's 400, as no flag is shown
    // first.
    ASSERT_TRUE(h.RunUntil([&] { return !input->sets.empty(); }, 100));
    EXPECT_THAT(input->sets, ElementsAre(SetCall{"Other", true}));
    EXPECT_EQ(Shown("Flag"), nullptr);
}

TEST_F(PickingTest, TheSkyAnswersALookAtPickOnlyWithATiltedArrow) {
    // A point high up and far back serves only to find a place on the screen where the sky is
    // seen.
    const glm::vec2 sky = StageScreenOf(glm::vec3(0.0f, 12.0f, 30.0f));
    Ask(PickingType::GOTO);
    h.Tap(sky);
    h.RunFor(0.5);
    EXPECT_THAT(input->sets, IsEmpty());
    h.Tap(*engine::GameObject::Find("CancelButton"));
    EXPECT_TRUE(Sounding(4001));
    ASSERT_TRUE(h.RunUntil([&] { return !input->sets.empty(); }, 100));
    // The sky tap left the pick open, so this single answer comes from the cancel button.
    EXPECT_THAT(input->sets, ElementsAre(SetCall{std::nullopt, false}));
    // Gives the first panel time to close; otherwise the look-at pick below would be refused.
    h.RunFor(0.3);

    input->sets.clear();
    Ask(PickingType::LOOKAT);
    EXPECT_TRUE(controller->IsLookAtPickOpen());
    h.Tap(sky);
    h.Frame();
    engine::GameObject* arrow = Shown("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->transform().localScale().x, 2.25f, 1e-4f);
    // The arrow's own up lies along the world's z axis; either direction counts.
    EXPECT_NEAR(std::abs(arrow->transform().up().z), 1.0f, 1e-3f);  // tilted by 90 degrees
    ASSERT_TRUE(h.RunUntil([&] { return !input->sets.empty(); }, 400));
    ASSERT_EQ(input->sets.size(), 1u);
    const glm::vec3 point = Util::EngineHelper::StringToVector3(*input->sets[0].value);
    // A point above the ground shows that the sky has answered.
    EXPECT_GT(point.y, 0.0f);
}

// Which of the ground, the sky, the source and another actor each kind of pick takes.
struct KindCase {
    const char* name;
    PickingType type;
    bool ground, sky, source, other;
    // Lets GoogleTest print the case's name instead of its raw bytes.
    friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
};

class PickKindTest : public PickingTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    // Opens a pick, taps the point and tells whether a value came; a pick
    // that takes nothing there is cancelled. Either way the panel has gone.
    bool Takes(glm::vec2 at) {
        // Answers of the pick before would end the waits below at once.
        input->sets.clear();
        Ask(GetParam().type);
        h.Tap(at);
        // No answer within 300 frames counts as a refusal. A go-to pick on the sky ends here:
        // cancel writes an empty value, and Takes returns false.
        if (!h.RunUntil([&] { return !input->sets.empty(); }, 300))
            h.Tap(*engine::GameObject::Find("CancelButton"));
        EXPECT_TRUE(h.RunUntil([&] { return !input->sets.empty(); }, 400));
        // The next call can open its pick only when this panel has gone.
        EXPECT_TRUE(h.RunUntil([&] { return Panel() == nullptr; }, 60));
        return !input->sets.empty() && input->sets[0].value.has_value();
    }
};

TEST_P(PickKindTest, TakesWhatItsKindOffers) {
    // The four picks run one after another on the same screen, and a wrong one does not stop the
    // rest.
    const KindCase& kind = GetParam();
    EXPECT_EQ(Takes(StageScreenOf(ground)), kind.ground) << "the ground";
    EXPECT_EQ(Takes(StageScreenOf(glm::vec3(0.0f, 12.0f, 30.0f))), kind.sky) << "the sky";
    EXPECT_EQ(Takes(StageScreenOf(source->GetCenterPoint())), kind.source) << "the source";
    EXPECT_EQ(Takes(StageScreenOf(other->GetCenterPoint())), kind.other) << "another actor";
}

// Another actor suits every kind, the sky only a look-at and the source only THEN. The last
// argument ends each test's name with the case's name, which must therefore be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickKindTest,
    ::testing::Values(KindCase{"GoTo", PickingType::GOTO, true, false, false, true},
                      KindCase{"Throw", PickingType::THROW, true, false, false, true},
                      KindCase{"LookAt", PickingType::LOOKAT, true, true, false, true},
                      KindCase{"JumpOnto", PickingType::JUMPONTO, false, false, false, true},
                      KindCase{"PickUp", PickingType::PICKUP, false, false, false, true},
                      KindCase{"Then", PickingType::THEN, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickingTest, TheGuidePointsAtTheNearestFreeCandidateWithItsVoice) {
    // Far stands about 5.4 from the source and Other about 2.7, so Other is the nearer candidate.
    KActor* far = Place("Far", {3.0f, 0.0f, 3.0f});
    h.Frame();
    Ask(PickingType::JUMPONTO, 6002);
    // The guide is still hidden after 3.8 seconds and must show by 4.3, which brackets its delay.
    h.RunFor(3.8);
    EXPECT_EQ(Shown("ChoosingGuide"), nullptr);
    h.RunFor(0.5);
    engine::GameObject* guide = Shown("ChoosingGuide");
    ASSERT_NE(guide, nullptr);
    const glm::vec2 at = engine::test::Harness::ScreenPointOf(*guide);
    // On the screen the guide must lie within 2 pixels of Other and more than 20 from Far, so it
    // cannot pass while pointing between them.
    EXPECT_LT(glm::distance(at, StageScreenOf(other->GetCenterPoint())), 2.0f);
    EXPECT_GT(glm::distance(at, StageScreenOf(far->GetCenterPoint())), 20.0f);
    EXPECT_TRUE(Sounding(6002));
}

TEST_F(PickingTest, ASecondPickWhileOneIsOpenIsRefused) {
    Ask(PickingType::GOTO);
    PickingPanel* first = Panel();
    // A different kind is asked for, yet the first panel stays and the refusal is logged.
    Ask(PickingType::LOOKAT);
    EXPECT_EQ(Panel(), first);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Trying to start another picking"));
}

}  // namespace
}  // namespace creation_test
