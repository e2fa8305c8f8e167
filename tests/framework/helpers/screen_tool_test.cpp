#include "framework/helpers/screen_tool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/files/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/helpers/shadow_capture.h"
#include "framework/helpers/stage_services.h"
#include "stage/helpers/engine_helper.h"
#include "tests/fixtures/temp_dir.h"

using namespace engine;
using Util::EngineHelper;
using Util::StageServices;

namespace {

TEST(ScreenToolTest, TabletsAreNarrowerThanThirtyTwoByTwentyOne) {
    test::Harness h;
    struct Case {
        int w, h;
        bool tablet;
    };
    for (Case c : {Case{2048, 1536, true}, Case{1920, 1080, false}, Case{3200, 2100, false},
                   Case{3199, 2100, true}}) {
        Screen::SetResolution(c.w, c.h);
        EXPECT_EQ(ScreenTool::IsTablet(), c.tablet) << c.w << "x" << c.h;
    }
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(ScreenTool::ScreenRatio(), 0.5625f);
}

TEST(ScreenToolTest, IconSizeIsAQuarterOfTheViewAndAtLeastTheMinimum) {
    EXPECT_EQ(ScreenTool::IconSize(400, 1), glm::ivec2(160, 235));  // 100 x 146 raised
    EXPECT_EQ(ScreenTool::IconSize(640, 1), glm::ivec2(160, 235));  // 160 x 233 raised
    EXPECT_EQ(ScreenTool::IconSize(1000, 1), glm::ivec2(250, 365));
    EXPECT_EQ(ScreenTool::IconSize(500, 2), glm::ivec2(250, 365));
}

TEST(ShadowCaptureTest, ColourWithoutTheBackground) {
    EXPECT_EQ(ShadowCapture::GetColor({0, 0, 0, 1}, {1, 1, 1, 1}),
              glm::vec4(0));  // background only
    glm::vec4 c{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(ShadowCapture::GetColor(c, c), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    glm::vec4 half = ShadowCapture::GetColor({0.25f, 0, 0, 1}, {0.75f, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
}

// A stage: a camera looking at a red box in front of it.
class CaptureTest : public ::testing::Test {
  protected:
    CaptureTest() {
        Screen::SetResolution(64, 48);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({0, 0, 10});
        box->AddComponent<MeshRenderer>()->baseColor = {1, 0, 0, 1};
        box->AddComponent<BoxCollider>();
    }
    ~CaptureTest() override {
        StageServices::pointerPosition = nullptr;
        StageServices::stageLayout = nullptr;
        StageServices::dressCanvasScaleFactor = nullptr;
    }
    test::Harness h;
    Camera* camera;
};

TEST_F(CaptureTest, PointerHitTestCastsThroughTheStageCamera) {
    int hits = 0, misses = 0;
    std::string name;
    auto success = [&](const RaycastHit& hit) { ++hits, name = hit.transform->gameObject()->name; };
    StageServices::pointerPosition = [] { return glm::vec2(32, 24); };
    EngineHelper::GameObjectHitTest(-1, success, [&] { ++misses; });
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(name, "Box");
    EngineHelper::GameObjectHitTest(0, success, [&] { ++misses; });  // no layer
    StageServices::pointerPosition = [] { return glm::vec2(2, 2); };
    EngineHelper::GameObjectHitTest(-1, success);  // a miss without a failure callback
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
}

TEST_F(CaptureTest, CaptureCameraCutsTheRectAtFourBitsAChannel) {
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    auto picture = EngineHelper::CaptureCamera(camera, Rect{28.7f, 20, 8.9f, 8});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(picture->height(), 8);
    EXPECT_EQ(picture->GetPixel(4, 4), glm::u8vec4(255, 0, 0, 255));
    auto corner = EngineHelper::CaptureCamera(camera, Rect{0, 0, 2, 2});
    EXPECT_EQ(corner->GetPixel(0, 0), glm::u8vec4(136, 136, 136, 255));  // 128 kept as 8/15
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(CaptureTest, StageScreenshotFramesTheStagePanel) {
    EXPECT_EQ(EngineHelper::GetStageScreenshot(), nullptr);  // no creation screen
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "No stage"));
    StageServices::stageLayout = [] {
        // 24 + 16 canvas units of 64 at scale 1: x = (64 - 24 - 16) * 2/3 = 16.
        return Util::StageLayout{1.0f, {24, 40}, {24, 20}, {16, 0}};
    };
    auto picture = EngineHelper::GetStageScreenshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 24);
    EXPECT_EQ(picture->height(), 20);
    // The rect starts at x 16 (by the 2/3 rule) and y 4; the box sits at the centre (32, 24).
    EXPECT_EQ(picture->GetPixel(32 - 16, 24 - 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture->GetPixel(0, 0), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(CaptureTest, CaptureRendersIntoANewPictureAndDisablesTheCamera) {
    auto picture = ScreenTool::Capture(camera, 32, 24);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->GetPixel(16, 12), glm::u8vec4(255, 0, 0, 255));
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);
    ASSERT_TRUE(RenderTexture::active());  // the caller resets it
    EXPECT_EQ(RenderTexture::active()->depth(), 16);
    EXPECT_EQ(RenderTexture::active()->antiAliasing, 4);
    RenderTexture::SetActive(nullptr);
}

TEST_F(CaptureTest, ShadowCaptureMakesTheBackgroundClear) {
    GameObject* blur = GameObject::Create("Blur");
    auto* capture = blur->AddComponent<ShadowCapture>();
    capture->blurCamera = camera;
    auto icon = capture->Capture(16, 12);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetPixel(8, 6), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(icon->GetPixel(0, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0, 0, 1, 1));  // restored
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    RenderTexture::SetActive(nullptr);
}

TEST_F(CaptureTest, CaptureIconWritesAPng) {
    Resources::RegisterTemplate("Prefab/Blur", [this] {
        GameObject* blur = GameObject::Create("Blur");
        blur->AddComponent<ShadowCapture>()->blurCamera = camera;
        return blur;
    });
    fixtures::TempDir dir;
    const auto path = dir.path() / "icon.png";
    struct View {
        glm::vec2 sizeDelta;
    };
    EXPECT_FALSE(ScreenTool::CaptureCamera(camera, View{{640, 0}}, path));  // no dress-up room
    StageServices::dressCanvasScaleFactor = [] { return std::optional<float>(1.0f); };
    ASSERT_TRUE(ScreenTool::CaptureCamera(camera, View{{640, 0}}, path));
    auto bytes = ReadFile(path);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 8u);
    EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 4), "PNG");
}

TEST_F(CaptureTest, TheAppsCaptureObjectCutsTheIconFromItsBackgroundAndGoes) {
    ShadowCapture::RegisterTemplate();
    StageServices::dressCanvasScaleFactor = [] { return std::optional<float>(1.0f); };
    fixtures::TempDir dir;
    struct View {
        glm::vec2 sizeDelta;
    };
    ASSERT_TRUE(
        ScreenTool::CaptureCamera(camera, View{{640, 0}}, dir.path() / "Resources/icon.png"));
    EXPECT_FALSE(h.LogContains(LogLevel::Error, "Prefab/Blur"));
    h.Frame();
    EXPECT_EQ(GameObject::Find("Blur"), nullptr);  // one capture object per icon

    Paths::SetAssetsDir(dir.path());
    auto icon = Resources::Load<Texture2D>("icon");
    Paths::SetAssetsDir({});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 160);
    EXPECT_EQ(icon->height(), 235);
    EXPECT_EQ(icon->GetPixel(80, 117).a, 255);  // the icon's picture element
    EXPECT_EQ(icon->GetPixel(0, 0).a, 0);       // the background is clear
}

}  // namespace
