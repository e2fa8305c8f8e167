// The stage panel and the scene camera in the editing and running layouts, on
// screens of several shapes.
#include <gmock/gmock.h>

#include <glm/gtc/matrix_access.hpp>

#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/stage_controller.h"

namespace {

using Zorvat::CameraManager::CameraManager;

// Builds three tagged cameras and a stage on a scaled canvas, switches the camera manager between
// its two layouts, and compares the camera's rect and projection and the stage's position and size
// with figures worked out for five screens. The fixture sets the resolution first and initialises
// the manager last, so a test starts from a stage already laid out. Stage sizes and positions are
// in canvas units of 1.5 screen pixels, while camera rects are fractions of the screen. Two
// further tests, on clamping a camera rect and on hiding the stage, do without the fixture.
constexpr float kCanvasScale = 1.5f;
constexpr glm::vec2 kStageSize{600.0f, 450.0f};
constexpr float kEditorWidth = 400.0f;

// The lens shift follows from the stage's offset: it is minus twice editingX over the canvas
// width. Wide16x9 has a canvas 1920 / 1.5 = 1280 units wide, so 2 * 153.3333 / 1280 = 0.239583.
// Changing one of the two means working out the other again.
struct ScreenCase {
    const char* name;
    int width, height;
    float editingX;      // the stage's anchored x while editing
    float lensShift;     // row 0, column 2 of the editing projection
    float runningX;      // the running viewport's left edge
    float runningWidth;  // and its width, both screen fractions
    // GoogleTest finds this friend by argument lookup and prints the name in its messages instead
    // of the struct's raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class StageLayoutTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
        camera = cameraObject->AddComponent<engine::Camera>();
        engine::GameObject* ui = engine::GameObject::Create("WS Camera");
        ui->tag = CameraManager::UI_CAMERA_TAG;
        uiCamera = ui->AddComponent<engine::Camera>();
        engine::GameObject* back = engine::GameObject::Create("Background Camera");
        back->tag = CameraManager::BACKGROUND_CAMERA_TAG;
        backgroundCamera = back->AddComponent<engine::Camera>();

        engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("WSCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = kCanvasScale;
        engine::GameObject* stageObject =
            engine::GameObject::Create<engine::RectTransform>("Stage");
        stageObject->transform().SetParent(&canvas->transform(), false);
        engine::RectTransform::Of(*stageObject)->SetSizeDelta(kStageSize);
        engine::RectTransform::Of(*stageObject)->SetAnchoredPositionY(20.0f);
        stage = stageObject->AddComponent<StageController>();
        // The controller gets the editor's width from this callback, so no block editor has to be
        // built.
        stage->initBlockEditor = [] { return kEditorWidth; };
        mask = engine::GameObject::Create("StageMask");
        stage->stageMask = mask;
        // No frame runs in these tests, so the canvas is laid out by hand before Init and the
        // layout switches use its scale and rects.
        engine::Canvas::ForceUpdateCanvases();

        manager = CameraManager::GetInstance();
        manager->stageController = stage;
        // Comes after the cameras are tagged and the stage is assigned; the first test expects the
        // cameras to be found with no further call.
        manager->Init();
    }
    void TearDown() override {
        // The resolution is static state, so one left here would carry over into later tests of
        // the same process.
        engine::Screen::SetResolution(engine::Screen::DEFAULT_WIDTH,
                                      engine::Screen::DEFAULT_HEIGHT);
    }

    // Where a world point lands in the camera's viewport, as fractions of it.
    glm::vec2 InViewport(const glm::mat4& projection, glm::vec3 world) const {
        glm::vec4 clip = projection * camera->worldToCameraMatrix() * glm::vec4(world, 1.0f);
        // Dividing by w gives -1 to 1 across the viewport; adding 1 and halving turns that into 0
        // to 1.
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f;
    }

    engine::test::Harness h;
    engine::Camera* camera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* backgroundCamera = nullptr;
    engine::GameObject* mask = nullptr;
    StageController* stage = nullptr;
    CameraManager* manager = nullptr;
};

// The tables hold rounded fractions, such as 0.192308 for 450 / 2340, so exact comparison would
// fail.
void ExpectRect(const engine::Rect& rect, float x, float y, float width, float height) {
    EXPECT_NEAR(rect.x, x, 1e-5f);
    EXPECT_NEAR(rect.y, y, 1e-5f);
    EXPECT_NEAR(rect.width, width, 1e-5f);
    EXPECT_NEAR(rect.height, height, 1e-5f);
}

TEST_P(StageLayoutTest, CamerasAreFoundAndTheBackgroundOneSwitchedOff) {
    EXPECT_EQ(manager->sceneCamera(), camera);
    EXPECT_EQ(manager->UICamera(), uiCamera);
    EXPECT_FALSE(backgroundCamera->enabled());
    EXPECT_EQ(stage->originStageSize, kStageSize);
    EXPECT_EQ(stage->scaleFactor, kCanvasScale);
}

TEST_P(StageLayoutTest, EditingShiftsTheStageAndThePictureBesideTheBlockEditor) {
    manager->EnterEditMode();
    ExpectRect(camera->rect, 0, 0, 1, 1);
    EXPECT_NEAR(stage->stageRect->anchoredPosition().x, GetParam().editingX, 1e-3f);
    EXPECT_EQ(stage->stageRect->anchoredPosition().y, 20.0f);
    EXPECT_EQ(stage->stageRect->sizeDelta(), kStageSize);

    glm::mat4 expected = camera->projectionMatrix();
    camera->ResetProjectionMatrix();
    const glm::mat4 own = camera->projectionMatrix();
    // glm indexes the column first, so [2][0] is row 0, column 2. It multiplies the view-space z,
    // which is negative in front of the camera, and the division by w = -z makes it a shift to the
    // left. On the 16:9 screen, 0.239583 of the 640-unit half width is 153.33 units, the same as
    // the stage's own offset.
    EXPECT_NEAR(expected[2][0], GetParam().lensShift, 1e-5f);
    expected[2][0] = own[2][0];
    EXPECT_EQ(expected, own) << "only row 0, column 2 differs from the camera's own projection";
}

TEST_P(StageLayoutTest, RunningCutsThePictureToTheStageInACentredFourByThreeFrame) {
    manager->EnterEditMode();
    // Drops the editing lens shift, so that the picture compared against is the camera's own.
    camera->ResetProjectionMatrix();
    const glm::mat4 full = camera->projectionMatrix();
    // Has to be read before the switch, because running mode resizes and recentres the stage. On
    // the 16:9 screen the editing stage is 600 * 1.5 / 1920 = 0.46875 of the width.
    const engine::Rect cut = stage->CalculateStageRect();
    manager->EnterRunningMode();

    ExpectRect(camera->rect, GetParam().runningX, 0, GetParam().runningWidth, 1);
    const float H = float(GetParam().height);
    EXPECT_NEAR(stage->stageRect->sizeDelta().x, H / kCanvasScale * 4 / 3, 1e-3f);
    EXPECT_NEAR(stage->stageRect->sizeDelta().y, H / kCanvasScale, 1e-3f);
    EXPECT_EQ(stage->stageRect->anchoredPosition(), glm::vec2(0.0f));

    // What the full picture showed inside the stage rectangle now fills the viewport.
    for (glm::vec3 world : {glm::vec3(0, 0, 10), glm::vec3(1.5f, -0.5f, 8), glm::vec3(-2, 1, 12)}) {
        const glm::vec2 before = InViewport(full, world);
        const glm::vec2 after = InViewport(camera->projectionMatrix(), world);
        // The cut's left edge must map to 0 and its right edge to 1.
        EXPECT_NEAR(after.x, (before.x - cut.x) / cut.width, 1e-4f);
        EXPECT_NEAR(after.y, (before.y - cut.y) / cut.height, 1e-4f);
    }
}

// Equality is exact here: a switch that built on the matrix or position left by the one before,
// for instance by adding the lens shift twice, would fail.
TEST_P(StageLayoutTest, SwitchingLayoutsAgainGivesTheSameCamera) {
    manager->EnterEditMode();
    const glm::mat4 editing = camera->projectionMatrix();
    const glm::vec2 editingPosition = stage->stageRect->anchoredPosition();
    manager->EnterRunningMode();
    const glm::mat4 running = camera->projectionMatrix();
    manager->EnterEditMode();
    EXPECT_EQ(camera->projectionMatrix(), editing);
    EXPECT_EQ(stage->stageRect->anchoredPosition(), editingPosition);
    manager->EnterRunningMode();
    EXPECT_EQ(camera->projectionMatrix(), running);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StageLayoutTest,
    ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080, -153.3333f, 0.239583f, 0.125f, 0.75f},
                      ScreenCase{"Classic4x3", 1024, 768, -200.0f, 0.585938f, 0.0f, 1.0f},
                      ScreenCase{"Phone", 2340, 1080, -106.6667f, 0.136752f, 0.192308f, 0.615385f},
                      ScreenCase{"Tablet", 2160, 1440, -200.0f, 0.277778f, 0.055556f, 0.888889f},
                      ScreenCase{"AtThePhoneBoundary", 1600, 1050, -188.8889f, 0.354167f, 0.0625f,
                                 0.875f}),
    [](const auto& info) { return std::string(info.param.name); });

// Edges are clamped, not just the origin: the first rectangle runs from -0.2 to 0.4 across and
// from 0.5 to 1.3 up, which leaves widths of 0.4 and 0.5. The second runs from -0.25 to 1.75 up
// and keeps 0 to 1.
TEST(ScissorRectTest, ARectangleReachingPastTheScreenIsClampedFirst) {
    engine::test::Harness h;
    engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    CameraManager::SetScissorRect(*camera, {-0.2f, 0.5f, 0.6f, 0.8f});
    ExpectRect(camera->rect, 0.0f, 0.5f, 0.4f, 0.5f);
    CameraManager::SetScissorRect(*camera, {0.25f, -0.25f, 0.5f, 2.0f});
    ExpectRect(camera->rect, 0.25f, 0.0f, 0.5f, 1.0f);
}

// The two are hidden by different means, the stage by a zero scale and the mask by deactivation,
// and showing has to undo both.
TEST(StageControllerTest, HidingScalesTheStageToNothingAndHidesItsMask) {
    engine::test::Harness h;
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Stage");
    auto* stage = object->AddComponent<StageController>();
    engine::GameObject* mask = engine::GameObject::Create("StageMask");
    stage->stageMask = mask;
    stage->SetActive(false);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(mask->activeSelf());
    stage->SetActive(true);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(mask->activeSelf());
}

}  // namespace
