/*
 * Checks how a camera turns world points into screen points and back, and which camera counts as
 * the main one. Screen points have their origin at the bottom left and carry the distance in front
 * of the camera as z. The picture's size comes from the screen or a target texture, narrowed by
 * the camera's viewport rectangle. The fixture fixes the screen at 1024 x 768, so the centre is
 * (512, 384) and most expected numbers can be worked out by hand.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.h"
#include "engine/testing/expect.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Hides the shared helper behind a wider default tolerance, since pixel values in the hundreds
// carry larger float errors than world units.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    engine::test::ExpectNear(actual, expected, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    // Runs after the harness member has been built, so the size is set while the harness already
    // exists.
    CameraTest() { Screen::SetResolution(1024, 768); }

    // The default tag keeps a camera from being chosen as the main one unless a test asks for it.
    Camera* MakeCamera(const std::string& tag = "Untagged") {
        GameObject* object = GameObject::Create("Camera");
        object->tag = tag;
        return object->AddComponent<Camera>();
    }

    test::Harness h;
};

TEST(ScreenTest, RefusesEmptySizes) {
    test::Harness h;
    ASSERT_TRUE(Screen::SetResolution(800, 600));
    // A refused size must leave both old values in place, including the one that was valid.
    EXPECT_FALSE(Screen::SetResolution(0, 600));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera();
    // Tagged but disabled, so it must not be found until it is enabled further down.
    Camera* off = MakeCamera("MainCamera");
    off->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* on = MakeCamera("MainCamera");
    EXPECT_EQ(Camera::main(), on);
    // Deactivating the object rules the camera out just as disabling the component does.
    on->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
    off->gameObject()->tag = "Untagged";  // a tag changed after enabling counts
    EXPECT_EQ(Camera::main(), nullptr);
    on->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), on);
    // After this the only camera left with an enabled component has lost its tag, so nothing must
    // be returned, least of all the destroyed one.
    DestroyImmediate(on->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ProjectsWithOriginAtTheBottomLeft) {
    Camera* camera = MakeCamera();
    // Looking down +Z from the origin: +X is right, +Y is up.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {512, 384, 10});
    glm::vec3 rightUp = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightUp.x, 512);
    EXPECT_GT(rightUp.y, 384);
    // The top edge of a 60 degree view at distance d is d * tan(30).
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 768,
                1e-2);
}

TEST_F(CameraTest, FollowsItsTransform) {
    Camera* camera = MakeCamera();
    camera->transform().SetPosition({0, 2, -5});
    camera->transform().SetEulerAngles({0, 90, 0});  // now facing +X
    // The point is 7 ahead along the new view direction, so it lands in the centre with a depth of
    // 7.
    ExpectNear(camera->WorldToScreenPoint({7, 2, -5}), {512, 384, 7});
    EXPECT_LT(camera->WorldToScreenPoint({7, 2, 0}).x, 512);  // +Z is now on the left
}

TEST_F(CameraTest, ViewportRectPlacesThePicture) {
    Camera* camera = MakeCamera();
    // The right half of the screen: 512 pixels wide from x = 512, so its centre is at 512 + 256 =
    // 768.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {768, 384, 10});
    // The aspect follows the camera's own rectangle, not the whole screen's 1024 / 768.
    EXPECT_FLOAT_EQ(camera->aspect(), 512.0f / 768.0f);
    Rect pixels = camera->pixelRect();
    EXPECT_EQ(pixels, (Rect{512, 0, 512, 768}));
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* camera = MakeCamera();
    camera->orthographic = true;
    // The top edge is at y = 5 at every depth, and the side edge at 5 * 1024 / 768 = 6.67. The
    // depths of 3 and 30 show that distance does not shrink anything here.
    camera->orthographicSize = 5;
    ExpectNear(camera->WorldToScreenPoint({0, 5, 3}), {512, 768, 3});
    ExpectNear(camera->WorldToScreenPoint({5 * 1024.0f / 768.0f, 0, 30}), {1024, 384, 30});
    // Rays of an orthographic camera are parallel, so the screen position moves the origin and not
    // the direction. The origin lies on the near plane at 0.3.
    Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {-5 * 1024.0f / 768.0f, -5, 0.3f});
}

// Screen points and world points convert both ways, whatever the projection.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Rect rect;
        bool lensShift;
    };
    const Case cases[] = {
        {"perspective", false, {0, 0, 1, 1}, false},
        {"orthographic", true, {0, 0, 1, 1}, false},
        {"viewport", false, {0.125f, 0.1f, 0.75f, 0.8f}, false},
        {"lens shift", false, {0, 0, 1, 1}, true},
    };
    const glm::vec3 points[] = {{0, 0, 4}, {1.5f, -0.7f, 9}, {-3, 2, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = MakeCamera();
        camera->transform().SetPosition({1, 2, -3});
        camera->transform().SetEulerAngles({10, 20, 0});
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        if (c.lensShift) {
            // Read after the projection settings are in place, so the shift is added to the matrix
            // this camera would use anyway.
            glm::mat4 m = camera->projectionMatrix();
            m[2][0] = 0.3f;
            camera->SetProjectionMatrix(m);
        }
        for (glm::vec3 local : points) {
            glm::vec3 world = camera->transform().TransformPoint(local);
            glm::vec3 screen = camera->WorldToScreenPoint(world);
            // The local z is the depth because the camera's object is not scaled.
            EXPECT_NEAR(screen.z, local.z, 1e-3);
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
            // The ray through the screen point passes through the world point.
            Ray ray = camera->ScreenPointToRay(screen);
            // Length of the way along the ray to the point nearest the world point. This holds
            // only because the direction has length 1.
            float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world);
        }
    }
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneAlongTheView) {
    Camera* camera = MakeCamera();
    camera->transform().SetPosition({0, 1, 0});
    Ray ray = camera->ScreenPointToRay({512, 384, 0});
    // The ray begins 0.3 in front of the camera, on the near plane, not at the camera's position.
    ExpectNear(ray.origin, {0, 1, 0.3f});
    ExpectNear(ray.direction, {0, 0, 1});
    // Viewport points run from 0 to 1 over the picture, so (0.5, 0.5) is its centre and (1, 1) is
    // the same corner as pixel (1024, 768).
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 6}), {0, 1, 6});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}),
               camera->ScreenToWorldPoint({1024, 768, 10}));
}

TEST_F(CameraTest, SetProjectionMatrixHoldsUntilReset) {
    Camera* camera = MakeCamera();
    glm::mat4 shifted = camera->projectionMatrix();
    shifted[2][0] = 0.25f;  // row 0, column 2: a horizontal lens shift
    camera->SetProjectionMatrix(shifted);
    camera->fieldOfView = 90;  // ignored while a matrix is set
    // In view space the camera looks along -z, so the term adds 0.25 * -10 = -2.5 to x. Divided by
    // w = 10 that is -0.25, or 128 pixels to the left of the centre.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 512 - 0.25f * 512, 1e-2);
    camera->ResetProjectionMatrix();
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 512, 1e-3);
    // The field of view set earlier takes effect only now: tan(45) = 1, so at distance 10 the top
    // edge is at y = 10.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 10}).y, 768, 1e-2);  // 90 degrees now
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    Camera* camera = MakeCamera();
    // The texture replaces the screen as the measure: the centre becomes (100, 50) and the aspect
    // 200 / 100.
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100, 16);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {100, 50, 10});
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

}  // namespace
