// The flag, arrow and burst on the stage play once and leave nothing behind;
// the frame around the stage fits either layout.
#include "stage/scene/stage_markers.h"

#include <gmock/gmock.h>

#include "engine/files/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"

namespace {

// Creates markers from their templates or by hand, steps the engine in frames of 1/60 s, and
// checks at chosen moments which animation state plays and whether the marker still exists.
// Markers destroy themselves, so the tests hold them through engine::Ref, which tests false once
// its object is gone. The time checks sit shortly before and after a computed end, so changing a
// clip length or pause means moving them too. A separate parameterised test checks the border's
// offsets in both layouts.
class StageMarkersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        RegisterMarkerTemplates();
    }

    template <class T>
    engine::Ref<T> Make(const char* path) {
        // The path must have been registered by SetUp. A template that yields no object gives an
        // empty Ref, which the callers' ASSERT_TRUE reports.
        engine::GameObject* object = engine::Resources::InstantiateTemplate(path, nullptr);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Frames of 1/60 s until `seconds` have passed since the last call.
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.55 s runs 33 frames even if the product
        // falls a hair short of 33.
        for (int frame = 0; frame < int(seconds * 60 + 0.5); ++frame) h.Frame();
    }

    std::string State(const engine::Ref<engine::Animator>& animator) const {
        return animator->GetCurrentAnimatorStateInfo(0).name;
    }

    engine::test::Harness h;
};

TEST_F(StageMarkersTest, FlagAppearsPausesDisappearsAndGoes) {
    engine::Ref<Flag> flag = Make<Flag>(FLAG_TEMPLATE);
    ASSERT_TRUE(flag);
    engine::Ref<engine::Animator> animator = flag->animator;
    flag->AnimateShow();
    RunFor(0.25);
    EXPECT_EQ(State(animator), "appear");
    RunFor(0.8);  // 1.05 s: appear (0.5 s) is over, the 0.7 s pause is not
    ASSERT_TRUE(flag);
    // The animator stays in the finished appear state during the pause, since nothing else is
    // played until the disappear clip.
    EXPECT_EQ(State(animator), "appear");
    RunFor(0.25);  // 1.3 s
    ASSERT_TRUE(flag);
    EXPECT_EQ(State(animator), "disappear");
    RunFor(0.4);  // 1.7 s: disappear (0.4 s) is over
    EXPECT_FALSE(flag);
    EXPECT_EQ(engine::GameObject::Find("Flag"), nullptr);
}

// With no appear state the flag lives for the 0.7 s pause and the 0.4 s clip, 1.1 s in all, so it
// is alive at 1.0 s and gone at 1.2 s. Waiting for a missing clip as if it lasted 0.5 s would keep
// it until 1.6 s and fail the last check.
TEST_F(StageMarkersTest, FlagWithoutAnAppearClipGoesStraightToThePause) {
    engine::GameObject* object = engine::GameObject::Create("Flag");
    std::string error;
    auto controller = engine::AnimatorController::Parse(
        R"({"layers": [{"name": "Base", "weight": 1, "entry": "disappear",
            "states": [{"name": "disappear", "length": 0.4, "loop": false}]}]})",
        "NoAppear", &error);
    ASSERT_TRUE(controller) << error;
    auto* flag = object->AddComponent<Flag>();
    flag->animator = object->AddComponent<engine::Animator>(controller);
    engine::Ref<Flag> alive = flag;
    flag->AnimateShow();
    RunFor(1.0);  // the pause and the disappear clip, nothing before them
    EXPECT_TRUE(alive);
    RunFor(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(StageMarkersTest, ArrowFadesOverItsClipAndGoes) {
    engine::Ref<Arrow> arrow = Make<Arrow>(ARROW_TEMPLATE);
    ASSERT_TRUE(arrow);
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> meshes;
    for (auto* mesh : arrow->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        meshes.push_back(mesh);
    ASSERT_EQ(meshes.size(), 2u);
    arrow->AnimateShow();
    EXPECT_EQ(State(arrow->animator), "appear");
    RunFor(0.5);
    // Half way through the fade the alpha is about 0.5; the tolerance of 0.05 allows for three
    // frames of 1/60 s.
    for (const auto& mesh : meshes) EXPECT_NEAR(mesh->material()->GetColor().a, 0.5f, 0.05f);
    RunFor(0.55);
    EXPECT_FALSE(arrow);
    EXPECT_EQ(engine::GameObject::Find("Arrow"), nullptr);
}

TEST_F(StageMarkersTest, BurstGoesAfterItsDurationAndParticleLife) {
    engine::GameObject* object = engine::GameObject::Create("Burst");
    // The object stays inactive until the particle system is configured and assigned, because the
    // burst starts by itself on activation, with no AnimateShow. Its end then comes at 1.0 + 0.5 =
    // 1.5 s, between the checks at 1.4 and 1.55 s.
    object->SetActive(false);
    auto* particle = object->AddComponent<engine::ParticleSystem>();
    particle->main.duration = 1.0f;
    particle->main.startLifetimeMultiplier = 0.5f;
    object->AddComponent<Boom>()->particle = particle;
    engine::Ref<engine::GameObject> burst = object;
    object->SetActive(true);
    RunFor(1.4);
    EXPECT_TRUE(burst);
    RunFor(0.15);
    EXPECT_FALSE(burst);

    engine::Ref<Boom> boom = Make<Boom>(BOOM_TEMPLATE);
    ASSERT_TRUE(boom);
    RunFor(1.05);
    EXPECT_FALSE(boom) << "the built-in burst lasts 0.6 + 0.4 s";
}

TEST_F(StageMarkersTest, DestroyingAMarkerEndsItsRoutine) {
    engine::Ref<Flag> flag = Make<Flag>(FLAG_TEMPLATE);
    flag->AnimateShow();
    RunFor(0.1);
    engine::Destroy(flag->gameObject());
    // Two seconds outlast the flag's full 1.6 s, so each later step of the routine would have come
    // due.
    RunFor(2.0);  // the routine must not touch the destroyed flag
    EXPECT_FALSE(flag);
}

// Offsets are measured from the anchors, so a positive maximum and a negative minimum both reach
// outwards. The tablet frame stands out 6 units on all four sides, the phone frame only above and
// below.
struct BorderCase {
    const char* name;
    int width, height;
    glm::vec2 runningMax, runningMin;
    friend void PrintTo(const BorderCase& c, std::ostream* out) { *out << c.name; }
};

class BorderTest : public ::testing::TestWithParam<BorderCase> {
  protected:
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH,
                                      engine::Screen::DEFAULT_HEIGHT);
    }
    engine::test::Harness h;
};

TEST_P(BorderTest, FrameStandsOutsideTheStageOnlyWhileRunning) {
    // Set before the border adapts, because the expected offsets depend on the screen's shape.
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    engine::GameObject* stage = engine::GameObject::Create<engine::RectTransform>("Stage");
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Border");
    object->transform().SetParent(&stage->transform(), false);
    auto* border = object->AddComponent<BorderController>();
    border->RunningAdapation();
    EXPECT_EQ(border->rect->offsetMax(), GetParam().runningMax);
    EXPECT_EQ(border->rect->offsetMin(), GetParam().runningMin);
    // Called after the running layout, so the zeros show that the frame is really drawn back in.
    border->EditingAdapation();
    EXPECT_EQ(border->rect->offsetMax(), glm::vec2(0.0f));
    EXPECT_EQ(border->rect->offsetMin(), glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Screens, BorderTest,
                         ::testing::Values(BorderCase{"Tablet", 1024, 768, {6, 6}, {-6, -6}},
                                           BorderCase{"Phone", 2340, 1080, {0, 6}, {0, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
