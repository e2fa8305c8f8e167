/*
 * Checks EngineHelper's pointer hit test, its camera capture and its stage screenshot against the
 * red box stage, where a red box is seen at (32, 24) before a blue background. The hit test takes
 * no position: it reads the pointer from the engine's input, so the pointer is moved and a frame
 * run first. The captures cut a rectangle from the camera's picture, and the screenshot works that
 * rectangle out from the layout of the current controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "stage/helpers/engine_helper.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/fixtures/red_box_stage.h"

using namespace engine;
using Util::EngineHelper;

namespace {

// The red box stage (tests/fixtures/red_box_stage.h).
class StageCaptureTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the harness's engine is already there when the
    // stage is made.
    StageCaptureTest() { camera = fixtures::MakeRedBoxStage(); }
    void PointAt(glm::vec2 screenPoint) {
        h.engine().input().MovePointer(screenPoint);
        h.Frame();
    }
    test::Harness h;
    Camera* camera;
};

TEST_F(StageCaptureTest, PointerHitTestCastsThroughTheStageCamera) {
    int hits = 0, misses = 0;
    std::string name;
    auto success = [&](const RaycastHit& hit) { ++hits, name = hit.transform->gameObject()->name; };
    PointAt({32, 24});
    EngineHelper::GameObjectHitTest(-1, success, [&] { ++misses; });
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(name, "Box");
    EngineHelper::GameObjectHitTest(0, success, [&] { ++misses; });  // no layer
    PointAt({2, 2});
    EngineHelper::GameObjectHitTest(-1, success);  // a miss without a failure callback
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
}

TEST_F(StageCaptureTest, CaptureCameraCutsTheRectAtFourBitsAChannel) {
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    // The width is cut, not rounded: 8.9 gives 8.
    auto picture = EngineHelper::CaptureCamera(camera, Rect{28.7f, 20, 8.9f, 8});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(picture->height(), 8);
    EXPECT_EQ(picture->GetPixel(4, 4), glm::u8vec4(255, 0, 0, 255));
    auto corner = EngineHelper::CaptureCamera(camera, Rect{0, 0, 2, 2});
    // Widened back to eight bits, 8 of 15 is 8 * 17 = 136.
    EXPECT_EQ(corner->GetPixel(0, 0), glm::u8vec4(136, 136, 136, 255));  // 128 kept as 8/15
    // The capture must leave neither of these set, or later drawing would go to its texture
    // instead of the screen.
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(StageCaptureTest, StageScreenshotFramesTheStagePanel) {
    EXPECT_EQ(EngineHelper::GetStageScreenshot(), nullptr);  // no creation screen
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "No stage"));
    // Merely constructing it makes it the current controller, which is where the screenshot finds
    // its layout.
    stage_testing::FakeGameController controller;
    // 24 + 16 canvas units of 64 at scale 1: x = (64 - 24 - 16) * 2/3 = 16.
    controller.stageLayout = StageLayout{1.0f, {24, 40}, {24, 20}, {16, 0}};
    auto picture = EngineHelper::GetStageScreenshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 24);
    EXPECT_EQ(picture->height(), 20);
    // The rect starts at x 16 (by the 2/3 rule) and y 4; the box sits at the centre (32, 24).
    EXPECT_EQ(picture->GetPixel(32 - 16, 24 - 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture->GetPixel(0, 0), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
