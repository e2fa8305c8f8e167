/*
 * Checks the screen helpers: telling tablets by aspect ratio, working out an icon's size, and
 * capturing a camera's view as a picture, as a cut-out with a clear background and as a PNG file.
 * The capture tests share a stage with a red box and its camera. For icons they also build a model
 * view under a canvas, from whose width the icon size follows.
 */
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
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/helpers/shadow_capture.h"
#include "tests/fixtures/red_box_stage.h"
#include "tests/fixtures/temp_dir.h"

using namespace engine;

namespace {

TEST(ScreenToolTest, TabletsAreNarrowerThanThirtyTwoByTwentyOne) {
    test::Harness h;
    struct Case {
        int w, h;
        bool tablet;
    };
    // 3200 x 2100 is exactly 32:21 and is no tablet, while one pixel less in width is, so the
    // comparison is strict.
    for (Case c : {Case{2048, 1536, true}, Case{1920, 1080, false}, Case{3200, 2100, false},
                   Case{3199, 2100, true}}) {
        Screen::SetResolution(c.w, c.h);
        EXPECT_EQ(ScreenTool::IsTablet(), c.tablet) << c.w << "x" << c.h;
    }
    Screen::SetResolution(1920, 1080);
    // The ratio is height over width: 1080 / 1920.
    EXPECT_FLOAT_EQ(ScreenTool::ScreenRatio(), 0.5625f);
}

TEST(ScreenToolTest, IconSizeIsAQuarterOfTheViewAndAtLeastTheMinimum) {
    EXPECT_EQ(ScreenTool::IconSize(400, 1), glm::ivec2(160, 235));  // 100 x 146 raised
    // Width and height are raised separately: a quarter of 640 already meets the minimum width of
    // 160, but the height of 233 still goes up to 235.
    EXPECT_EQ(ScreenTool::IconSize(640, 1), glm::ivec2(160, 235));  // 160 x 233 raised
    EXPECT_EQ(ScreenTool::IconSize(1000, 1), glm::ivec2(250, 365));
    // The scale multiplies the view's width first: 500 x 2 / 4 = 250, the same as for 1000 at
    // scale 1.
    EXPECT_EQ(ScreenTool::IconSize(500, 2), glm::ivec2(250, 365));
}

TEST(ShadowCaptureTest, ColourWithoutTheBackground) {
    // The first colour is the pixel over black, the second the same pixel over white. A difference
    // of the full range means nothing covers the background, and no difference means the pixel is
    // opaque.
    EXPECT_EQ(ShadowCapture::GetColor({0, 0, 0, 1}, {1, 1, 1, 1}),
              glm::vec4(0));  // background only
    glm::vec4 c{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(ShadowCapture::GetColor(c, c), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    // The two views differ by 0.5, so alpha is 1 - 0.5 = 0.5, and red is 0.25 / 0.5 = 0.5 once the
    // alpha is divided out.
    glm::vec4 half = ShadowCapture::GetColor({0.25f, 0, 0, 1}, {0.75f, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
}

// The red box stage (tests/fixtures/red_box_stage.h).
class CaptureTest : public ::testing::Test {
  protected:
    CaptureTest() { camera = fixtures::MakeRedBoxStage(); }
    // The dress-up room's model view, w canvas units wide, on a canvas of scale 1.
    RectTransform& ModelView(float w) {
        // The parent is needed: a rect outside such a room is turned down by CaptureCamera with an
        // error.
        GameObject* room = GameObject::Create<RectTransform>("DressUpRoot");
        room->AddComponent<Canvas>();
        GameObject* view = GameObject::Create<RectTransform>("ModelsRawImage");
        view->transform().SetParent(&room->transform(), false);
        auto* rect = RectTransform::Of(*view);
        // The height can stay 0 because the icon's size is worked out from the width.
        rect->SetSizeDelta({w, 0});
        return *rect;
    }
    // As a member it is built before the constructor body runs, so the engine is up when the stage
    // is made.
    test::Harness h;
    Camera* camera;
};

TEST_F(CaptureTest, CaptureRendersIntoANewPictureAndDisablesTheCamera) {
    auto picture = ScreenTool::Capture(camera, 32, 24);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->GetPixel(16, 12), glm::u8vec4(255, 0, 0, 255));
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);
    ASSERT_TRUE(RenderTexture::active());  // the caller resets it
    EXPECT_EQ(RenderTexture::active()->depth(), 16);
    EXPECT_EQ(RenderTexture::active()->antiAliasing, 4);
    // The active texture is static state, so it is reset here and not left to whatever runs next.
    RenderTexture::SetActive(nullptr);
}

TEST_F(CaptureTest, ShadowCaptureMakesTheBackgroundClear) {
    GameObject* blur = GameObject::Create("Blur");
    auto* capture = blur->AddComponent<ShadowCapture>();
    capture->blurCamera = camera;
    auto icon = capture->Capture(16, 12);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetPixel(8, 6), glm::u8vec4(255, 0, 0, 255));
    // The corner shows only background. It must come out clear although the camera's own
    // background is blue.
    EXPECT_EQ(icon->GetPixel(0, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0, 0, 1, 1));  // restored
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    RenderTexture::SetActive(nullptr);
}

TEST_F(CaptureTest, CaptureIconWritesAPng) {
    // Supplies the object that CaptureCamera creates under this name, here one that uses the
    // stage's camera.
    Resources::RegisterTemplate("Prefab/Blur", [this] {
        GameObject* blur = GameObject::Create("Blur");
        blur->AddComponent<ShadowCapture>()->blurCamera = camera;
        return blur;
    });
    fixtures::TempDir dir;
    const auto path = dir.path() / "icon.png";
    GameObject* loose = GameObject::Create<RectTransform>("view");
    RectTransform::Of(*loose)->SetSizeDelta({640, 0});
    EXPECT_FALSE(ScreenTool::CaptureCamera(camera, *RectTransform::Of(*loose), path));  // no room
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "No dress-up room"));
    ASSERT_TRUE(ScreenTool::CaptureCamera(camera, ModelView(640), path));
    auto bytes = ReadFile(path);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 8u);
    // A PNG file begins with an eight-byte signature that has the letters PNG at offsets 1 to 3.
    EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 4), "PNG");
}

TEST_F(CaptureTest, TheAppsCaptureObjectCutsTheIconFromItsBackgroundAndGoes) {
    ShadowCapture::RegisterTemplate();
    fixtures::TempDir dir;
    ASSERT_TRUE(
        ScreenTool::CaptureCamera(camera, ModelView(640), dir.path() / "Resources/icon.png"));
    EXPECT_FALSE(h.LogContains(LogLevel::Error, "Prefab/Blur"));
    // The capture object is gone from the scene once a frame has passed.
    h.Frame();
    EXPECT_EQ(GameObject::Find("Blur"), nullptr);  // one capture object per icon

    // The icon was written under Resources in the temporary directory, so with that as the assets
    // directory it loads as "icon". The setting is put back before the assertion, which may leave
    // the test early.
    Paths::SetAssetsDir(dir.path());
    auto icon = Resources::Load<Texture2D>("icon");
    Paths::SetAssetsDir({});
    ASSERT_TRUE(icon);
    // 640 / 4 gives the width of 160; the height is the raised minimum.
    EXPECT_EQ(icon->width(), 160);
    EXPECT_EQ(icon->height(), 235);
    EXPECT_EQ(icon->GetPixel(80, 117).a, 255);  // the icon's picture element
    EXPECT_EQ(icon->GetPixel(0, 0).a, 0);       // the background is clear
}

}  // namespace
