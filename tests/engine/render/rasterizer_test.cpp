/*
 * Renders small scenes of plain shapes into a 64 by 48 texture and reads single pixels back,
 * covering projection, depth, layers, viewports, clear flags and pixel copies. The fixture's
 * camera starts at the origin looking along +z and clears to blue. Tests add shapes, call Render,
 * then probe pixels; a change to the scene or camera shows only after another Render.
 */
#include <gtest/gtest.h>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// SKY is the fixture's background in 8 bits, and NONE is what a pixel nothing has touched reads
// as.
const glm::u8vec4 SKY{0, 0, 255, 255}, GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255},
    WHITE{255, 255, 255, 255}, NONE{0, 0, 0, 0};

class RasterizerTest : public ::testing::Test {
  protected:
    // The harness member is built before this body runs, so the engine is up when the camera
    // object is created.
    RasterizerTest() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->targetTexture = std::make_shared<RenderTexture>(64, 48, 24);
    }
    Renderer* Add(PrimitiveShape shape, glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
        GameObject* object = GameObject::Create("Shape");
        object->transform().SetPosition(position);
        auto* r = object->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->size = size;
        r->baseColor = colour;
        return r;
    }
    glm::u8vec4 Pixel(int x, int y) const { return camera->targetTexture->GetPixel(x, y); }

    test::Harness h;
    Camera* camera;
};

TEST_F(RasterizerTest, EmptySceneIsTheClearColour) {
    camera->Render();
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}}) EXPECT_EQ(Pixel(x, y), SKY);
}

TEST_F(RasterizerTest, BoxShowsWhereItIsSeen) {
    Add(PrimitiveShape::Box, {2, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    camera->Render();
    // Probing where the camera's own projection puts the box checks that it agrees with the drawn
    // picture.
    glm::vec3 centre = camera->WorldToScreenPoint({2, 0, 10});
    EXPECT_GT(centre.x, 32);  // +X is on the right
    EXPECT_EQ(Pixel(int(centre.x), int(centre.y)), GREEN);
    EXPECT_EQ(Pixel(5, 24), SKY);
    EXPECT_EQ(Pixel(int(centre.x), 46), SKY);
}

TEST_F(RasterizerTest, NearestSurfaceWinsInEitherDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        std::vector<GameObject*> made;
        auto near = [&] {
            made.push_back(
                Add(PrimitiveShape::Box, {0, 0, 5}, glm::vec3(1), {1, 0, 0, 1})->gameObject());
        };
        auto far = [&] {
            made.push_back(
                Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(6), {0, 1, 0, 1})->gameObject());
        };
        if (nearFirst) {
            near();
            far();
        } else {
            far();
            near();
        }
        camera->Render();
        EXPECT_EQ(Pixel(32, 24), RED);
        // The near box's front face reaches 0.5 / 4.5 = 0.11 sideways per unit of depth, the far
        // one's 3 / 7 = 0.43; this column falls between them.
        EXPECT_EQ(Pixel(32 + 12, 24), GREEN);  // beside the near box, the far one
        for (GameObject* o : made) DestroyImmediate(o);
    }
}

TEST_F(RasterizerTest, GroundPlaneFillsTheLowerHalfAndReachesBehindTheCamera) {
    camera->transform().SetPosition({0, 1, 0});
    // The plane runs from z = -50 to 50 under a camera at z = 0, so its part behind the eye must
    // be clipped before projection.
    Add(PrimitiveShape::Plane, {0, 0, 0}, {100, 0, 100}, {1, 1, 1, 1});
    camera->Render();
    EXPECT_EQ(Pixel(32, 0), WHITE);  // row 0 is the bottom
    EXPECT_EQ(Pixel(0, 2), WHITE);
    EXPECT_EQ(Pixel(32, 47), SKY);
}

TEST_F(RasterizerTest, QuadFacesTheCameraFromEitherSide) {
    Add(PrimitiveShape::Quad, {0, 0, 4}, {1, 1, 0}, {0, 1, 0, 1});
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
    // Now 4 units beyond the quad and turned round, so the same distance shows its other side.
    camera->transform().SetPosition({0, 0, 8});
    camera->transform().SetEulerAngles({0, 180, 0});
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
}

TEST_F(RasterizerTest, OnlyActiveRenderersOnCulledLayersShow) {
    Renderer* layered = Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    layered->gameObject()->layer = 5;
    // One bit per layer: every layer except 5 is drawn, then only layer 5.
    camera->cullingMask = ~(1 << 5);
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), SKY);
    camera->cullingMask = 1 << 5;
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
    layered->gameObject()->SetActive(false);
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), SKY);
}

TEST_F(RasterizerTest, ViewportAndClearFlagsBoundWhatIsTouched) {
    // The right half: columns 32 to 63 of 64. The clear must keep to it as well.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(40), {0, 1, 0, 1});  // fills the view
    camera->Render();
    EXPECT_EQ(Pixel(10, 24), NONE);  // left of the viewport: as the texture was made
    EXPECT_EQ(Pixel(48, 24), GREEN);

    camera->rect = {0, 0, 1, 1};
    camera->clearFlags = CameraClearFlags::Depth;  // keeps the colour, redraws over it
    camera->backgroundColor = {1, 0, 0, 1};
    // With nothing to draw, a red pixel could come only from a colour clear that should not
    // happen.
    camera->cullingMask = 0;
    camera->Render();
    EXPECT_EQ(Pixel(10, 24), NONE);
    EXPECT_EQ(Pixel(48, 24), GREEN);
}

TEST_F(RasterizerTest, ReadPixelsCopiesFromTheActiveTexture) {
    Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    camera->Render();
    RenderTexture::SetActive(camera->targetTexture);
    Texture2D picture(4, 4);
    // Texel (2, 2) comes from pixel (30 + 2, 22 + 2), the middle of the box.
    ReadPixels(picture, Rect{30, 22, 4, 4}, 0, 0);
    EXPECT_EQ(picture.GetPixel(2, 2), GREEN);
    Texture2D edge(4, 4);
    // Only columns 62 and 63 and rows 46 and 47 exist, so a 2 by 2 corner is filled.
    ReadPixels(edge, Rect{62, 46, 4, 4}, 0, 0);  // partly outside: the rest is left alone
    EXPECT_EQ(edge.GetPixel(0, 0), SKY);
    EXPECT_EQ(edge.GetPixel(3, 3), NONE);
    // The active texture is shared static state, so it is put back before the test ends.
    RenderTexture::SetActive(nullptr);
}

}  // namespace
