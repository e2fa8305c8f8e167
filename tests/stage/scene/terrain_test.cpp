// The ground and the sky: replacing them, hit tests, the greyed look, and the
// taps that answer a stage pick.
#include <gmock/gmock.h>

#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"
#include "stage/testing/fake_game_controller.h"

namespace {

// Puts a ground and a sky in front of a camera and drives them through screen taps, hit tests and
// direct calls. Taps travel from a world point to a screen point, through the event system and the
// camera's physics raycaster, to the surface's handler and on to the fake controller's picking
// callback, which records the text in a list. The same fixture serves the tests on replacing the
// ground, on the sky texture and on the grey look. SetUp must register the templates before
// creating either surface, and the camera's tag and position decide what the taps can reach.
class TerrainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        RegisterTerrainTemplates();
        // Taps need both this event system and the raycaster added to the camera below; without
        // either, no surface would be hit.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->tag = engine::Camera::MAIN_CAMERA_TAG;
        eye->transform().SetPosition({0.0f, 3.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        eye->AddComponent<engine::PhysicsRaycaster>();
        terrain = Instantiate(TERRAIN_TEMPLATE)->GetComponent<KTerrain>();
        sky = Instantiate(SKY_TEMPLATE)->GetComponent<KSky>();
        h.Frame();
    }

    static engine::GameObject* Instantiate(const char* path) {
        return engine::Resources::InstantiateTemplate(path, nullptr);
    }
    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    // Opens a pick as the pick panels do; what it receives lands in `picked`.
    void OpenPick(bool lookAt) {
        // Sets the editing status itself, so a test that wants another status has to set it after
        // this call.
        controller.SetProjectStatus(ProjectStatus::EDITING);
        controller.pickingCallback = [this](const std::optional<std::string>& value) {
            // An empty value is recorded as text, which keeps a pick that delivered nothing useful
            // apart from one that never called back.
            picked.push_back(value.value_or("<none>"));
        };
        controller.lookAtPickOpen = lookAt;
        terrain->GetRaycasterHandler()->SetClickable(true);
        // The sky can be tapped only in a look-at pick, while the ground is open to both kinds.
        sky->GetRaycasterHandler()->SetClickable(lookAt);
    }

    engine::test::Harness h;
    stage_testing::FakeGameController controller;
    engine::Camera* camera = nullptr;
    KTerrain* terrain = nullptr;
    KSky* sky = nullptr;
    std::vector<std::string> picked;
};

// The text has one decimal: 1.24 becomes 1.2 and -2.46 becomes -2.5. Both inputs lie 0.01 from a
// rounding limit, so the trip to the screen and back must be more exact than that.
TEST_F(TerrainTest, AGroundTapDuringAPickDeliversTheStagePositionAsText) {
    OpenPick(false);
    h.Tap(ScreenOf({1.24f, 0.0f, -2.46f}));
    EXPECT_THAT(picked, ::testing::ElementsAre("(1.2, 0.0, -2.5)"));
}

struct TapCase {
    const char* name;
    ProjectStatus status;
    bool pickOpen, lookAt, onSky;
    int delivered;  // of two taps
    friend void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }
};

// TerrainTest already derives from ::testing::Test, so the parameter comes from the bare
// interface; TestWithParam would bring in a second Test base.
class SurfaceTapTest : public TerrainTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SurfaceTapTest, TwoTapsDeliverWhatThePickTakes) {
    const TapCase& tap = GetParam();
    OpenPick(tap.lookAt);
    // The case's own settings follow OpenPick, which would otherwise overwrite them with an open
    // pick in editing status.
    if (!tap.pickOpen) controller.pickingCallback = nullptr;
    controller.SetProjectStatus(tap.status);
    const glm::vec2 point = tap.onSky ? ScreenOf({2.0f, 8.0f, 12.0f}) : ScreenOf({-1.0f, 0, 2.0f});
    h.Tap(point);
    h.Tap(point);
    EXPECT_EQ(int(picked.size()), tap.delivered);
}

// The ground answers both taps of an open pick, while the sky answers the first and ignores the
// second. A run blocks delivery even though the callback is set and the ground is clickable.
INSTANTIATE_TEST_SUITE_P(
    Stage, SurfaceTapTest,
    ::testing::Values(
        TapCase{"GroundDuringAGoToPick", ProjectStatus::EDITING, true, false, false, 2},
        TapCase{"GroundDuringALookAtPick", ProjectStatus::EDITING, true, true, false, 2},
        TapCase{"GroundWithNoPickOpen", ProjectStatus::EDITING, false, false, false, 0},
        TapCase{"GroundDuringARun", ProjectStatus::RUNNING, true, false, false, 0},
        TapCase{"SkyDuringAGoToPick", ProjectStatus::EDITING, true, false, true, 0},
        TapCase{"SkyDuringALookAtPickOnce", ProjectStatus::EDITING, true, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainTest, AnUnclickableGroundDeliversNothing) {
    OpenPick(false);
    // The callback and the editing status stay as OpenPick left them, so the clickable flag alone
    // accounts for the silence.
    terrain->GetRaycasterHandler()->SetClickable(false);
    h.Tap(ScreenOf({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(picked.empty());
}

TEST_F(TerrainTest, TheSameGroundIsKeptAndAnotherReplacesItWithItsLimitsAndWalkableFloor) {
    // Kept to compare identity: the name alone could not tell a kept ground from a rebuilt one.
    engine::GameObject* first = terrain->GetTerrainObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Grass");
    EXPECT_EQ(terrain->GetBoundaryVerticalPosition().front, glm::vec3(0, 0, -4));
    glm::vec3 onMesh;
    // The same sample is taken again after the replacement. It lands near x = 9 on the grass and
    // at 8 or less on the sand, so a mesh left over from the first ground would show.
    EXPECT_TRUE(h.engine().navigation().SamplePosition({9.0f, 0.0f, 0.0f}, onMesh));
    EXPECT_NEAR(onMesh.x, 9.0f, 0.5f);

    terrain->SetTerrainObject(engine::Resources::Load<engine::ObjectTemplate>(GRASS_TERRAIN));
    EXPECT_EQ(terrain->GetTerrainObject(), first) << "the same ground stays as it is";

    terrain->SetTerrainObject(engine::Resources::Load<engine::ObjectTemplate>(SAND_TERRAIN));
    ASSERT_NE(terrain->GetTerrainObject(), nullptr);
    EXPECT_EQ(terrain->GetTerrainObject()->name, "Sand");
    // No frame has passed since the replacement, so the old ground must leave the parent at once
    // and not at the end of the frame.
    EXPECT_EQ(terrain->transform().childCount(), 1);
    const TerrainVerticalBoundaryPosition& limits = terrain->GetBoundaryVerticalPosition();
    EXPECT_EQ(limits.front, glm::vec3(0, 0, -3));
    EXPECT_EQ(limits.back, glm::vec3(0, 0, 4));
    EXPECT_EQ(terrain->GetGroundObject()->name, "Floor");
    ASSERT_TRUE(h.engine().navigation().SamplePosition({9.0f, 0.0f, 0.0f}, onMesh));
    EXPECT_LE(onMesh.x, 8.0f) << "the mesh was rebuilt on the smaller floor";

    terrain->SetTerrainObject(nullptr);
    EXPECT_EQ(terrain->GetTerrainObject()->name, "Sand") << "no template keeps the ground";
}

TEST_F(TerrainTest, OnlyPointsStrictlyInsideTheGroundAreInItsArea) {
    EXPECT_TRUE(terrain->IsInTerrainArea({9.99f, 5.0f, -9.99f}));
    EXPECT_FALSE(terrain->IsInTerrainArea({10.0f, 0.0f, 0.0f})) << "the edge is outside";
    EXPECT_FALSE(terrain->IsInTerrainArea({0.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(terrain->IsInTerrainArea({0.0f, 0.0f, 10.5f}));
}

TEST_F(TerrainTest, HitTestFindsTheGroundPointUnderAScreenPointOrFails) {
    std::vector<glm::vec3> hits;
    int failures = 0;
    auto hit = [&](glm::vec3 p) { hits.push_back(p); };
    auto miss = [&] { ++failures; };
    terrain->TerrainAreaHitTest(ScreenOf({2.0f, 0.0f, 3.0f}), hit, miss);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].x, 2.0f, 1e-3f);
    EXPECT_NEAR(hits[0].z, 3.0f, 1e-3f);
    terrain->TerrainAreaHitTest(ScreenOf({0.0f, 9.0f, 12.0f}), hit, miss);   // above the horizon
    terrain->TerrainAreaHitTest(ScreenOf({30.0f, 0.0f, 30.0f}), hit, miss);  // beyond the ground
    // A miss without a failure callback must pass quietly, which is why three misses count as two
    // failures.
    terrain->TerrainAreaHitTest(ScreenOf({30.0f, 0.0f, 30.0f}), hit);        // no failure callback
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(failures, 2);
}

TEST_F(TerrainTest, SkyTakesATextureOnceAndBearsItsName) {
    auto day = engine::Resources::Load<engine::Texture2D>("Textures/SkyBox/Day");
    auto sunset = engine::Resources::Load<engine::Texture2D>("Textures/SkyBox/Sunset");
    ASSERT_TRUE(day && sunset);
    sky->SetSkyMainTexture(day);
    EXPECT_EQ(sky->GetSkyTexture(), day);
    EXPECT_EQ(sky->skyMeshRenderer->material()->name, "Day");
    // The check goes by name and not by object: this different 1x1 texture is ignored because it
    // is also called Day. A caller with a new picture must therefore give it a new name.
    auto sameName = std::make_shared<engine::Texture2D>(1, 1);
    sameName->name = "Day";
    sky->SetSkyMainTexture(sameName);
    EXPECT_EQ(sky->GetSkyTexture(), day) << "a texture of the name shown changes nothing";
    sky->SetSkyMainTexture(sunset);
    EXPECT_EQ(sky->GetSkyTexture()->name, "Sunset");
}

TEST_F(TerrainTest, TheStageCameraPictureShowsGroundAndSky) {
    camera->targetTexture = std::make_shared<engine::RenderTexture>(160, 120, 24);
    camera->Render();
    auto colourAt = [&](glm::vec3 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // Converts screen pixels to texture pixels: a camera 640 pixels wide gives 0.25, and one
        // already 160 wide gives 1. One factor serves both axes, so the view must have the
        // texture's 4:3 shape.
        const float scale = 160.0f / float(camera->pixelRect().width);
        return camera->targetTexture->GetPixel(int(screen.x * scale), int(screen.y * scale));
    };
    const glm::u8vec4 ground = colourAt({0.0f, 0.0f, 0.0f});
    const glm::u8vec4 skyPixel = colourAt({0.0f, 10.0f, 12.0f});
    EXPECT_GT(ground.g, ground.b) << "the grass floor is green";
    EXPECT_GT(skyPixel.b, skyPixel.r) << "the sky is blue";
    EXPECT_NE(ground, skyPixel);
}

TEST_F(TerrainTest, DebugRunsGreyTheGroundAndTheSky) {
    terrain->SetTerrainDisable(true);
    sky->SetSkyDisable(true);
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_FALSE(terrain->terrainMeshRenderers.empty());
    for (const auto& renderer : terrain->terrainMeshRenderers)
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Saturation"), 0.15f);
    EXPECT_FLOAT_EQ(sky->skyMeshRenderer->material()->GetFloat("_Saturation"), 0.15f);
    terrain->SetTerrainDisable(false);
    sky->SetSkyDisable(false);
    for (const auto& renderer : terrain->terrainMeshRenderers)
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Saturation"), 1.0f);
    EXPECT_FLOAT_EQ(sky->skyMeshRenderer->material()->GetFloat("_Saturation"), 1.0f);
}

TEST_F(TerrainTest, TheScenesGreyOutSetAgainToItsCurrentValueTouchesNothing) {
    engine::GameObject* object = engine::GameObject::Create("scene");
    // The scene component is handed no reference to the ground or the sky; both are placed under
    // its object before it is added.
    terrain->transform().SetParent(&object->transform(), false);
    sky->transform().SetParent(&object->transform(), false);
    KScene* scene = object->AddComponent<KScene>();
    engine::Material* skyLook = sky->skyMeshRenderer->material();
    // The values 0.7 and 0.5 are neither the grey 0.15 nor the normal 1.0, so a write by the scene
    // would show. A new scene counts as not greyed, which makes the first call with false a no-op.
    skyLook->SetFloat("_Saturation", 0.7f);  // a change the grey-out must not undo twice
    scene->SetSkyAndTerrainDisable(false);
    EXPECT_FLOAT_EQ(skyLook->GetFloat("_Saturation"), 0.7f);
    scene->SetSkyAndTerrainDisable(true);
    EXPECT_FLOAT_EQ(skyLook->GetFloat("_Saturation"), 0.15f);
    skyLook->SetFloat("_Saturation", 0.5f);
    // The scene is already greyed, so this call leaves the 0.5 alone; the next one is a real
    // change and writes 1.0 to the sky and the ground.
    scene->SetSkyAndTerrainDisable(true);
    EXPECT_FLOAT_EQ(skyLook->GetFloat("_Saturation"), 0.5f);
    scene->SetSkyAndTerrainDisable(false);
    EXPECT_FLOAT_EQ(skyLook->GetFloat("_Saturation"), 1.0f);
    for (const auto& renderer : terrain->terrainMeshRenderers)
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Saturation"), 1.0f);
}

}  // namespace
