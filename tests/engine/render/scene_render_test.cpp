// The stage's pictures as the GPU draws them (Mesa's software driver where
// there is no GPU): shapes with depth, viewports and clear flags, textures
// placed by their material, the actors' shader and its colour adjustments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtx/string_cast.hpp>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

const glm::u8vec4 SKY{0, 0, 255, 255}, GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255},
    WHITE{255, 255, 255, 255}, NONE{0, 0, 0, 0};

class SceneRenderTest : public ::testing::Test {
  protected:
    // A raw camera pointer is enough: its object belongs to the engine's scene, and the test only
    // borrows it.
    SceneRenderTest() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->targetTexture = std::make_shared<RenderTexture>(64, 48, 24);
    }
    // Leaves the material unset, so a plain shape shows its base colour exactly and tests can
    // compare pixels without a tolerance.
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

TEST_F(SceneRenderTest, EmptySceneIsTheClearColour) {
    camera->Render();
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}}) EXPECT_EQ(Pixel(x, y), SKY);
}

TEST_F(SceneRenderTest, BoxShowsWhereItIsSeen) {
    Add(PrimitiveShape::Box, {2, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    camera->Render();
    // The expected spot comes from the camera, not from fixed numbers, so the check survives a
    // different field of view.
    glm::vec3 centre = camera->WorldToScreenPoint({2, 0, 10});
    EXPECT_GT(centre.x, 32);  // +X is on the right
    EXPECT_EQ(Pixel(int(centre.x), int(centre.y)), GREEN);
    EXPECT_EQ(Pixel(5, 24), SKY);
    EXPECT_EQ(Pixel(int(centre.x), 46), SKY);
}

TEST_F(SceneRenderTest, NearestSurfaceWinsInEitherDrawingOrder) {
    // Both orders must give the same picture. Without a depth test the box drawn last would win,
    // and the far-first pass alone would not notice.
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
        EXPECT_EQ(Pixel(32 + 12, 24), GREEN);  // beside the near box, the far one
        // Clears the stage, or the first pass's boxes would still be drawn in the second.
        for (GameObject* o : made) DestroyImmediate(o);
    }
}

TEST_F(SceneRenderTest, GroundPlaneFillsTheLowerHalfAndReachesBehindTheCamera) {
    camera->transform().SetPosition({0, 1, 0});
    // Only the ground below the horizon may be white; corners behind the eye, projected unclipped,
    // would flip to the wrong side of the picture.
    Add(PrimitiveShape::Plane, {0, 0, 0}, {100, 0, 100}, {1, 1, 1, 1});
    camera->Render();
    EXPECT_EQ(Pixel(32, 0), WHITE);  // row 0 is the bottom
    EXPECT_EQ(Pixel(0, 2), WHITE);
    EXPECT_EQ(Pixel(32, 47), SKY);
}

TEST_F(SceneRenderTest, QuadFacesTheCameraFromEitherSide) {
    Add(PrimitiveShape::Quad, {0, 0, 4}, {1, 1, 0}, {0, 1, 0, 1});
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
    camera->transform().SetPosition({0, 0, 8});
    camera->transform().SetEulerAngles({0, 180, 0});
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
}

TEST_F(SceneRenderTest, OnlyActiveRenderersOnCulledLayersShow) {
    Renderer* layered = Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    layered->gameObject()->layer = 5;
    camera->cullingMask = ~(1 << 5);
    // The mask is read at each Render, so the same box comes and goes without being rebuilt.
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), SKY);
    camera->cullingMask = 1 << 5;
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), GREEN);
    layered->gameObject()->SetActive(false);
    camera->Render();
    EXPECT_EQ(Pixel(32, 24), SKY);
}

TEST_F(SceneRenderTest, ViewportAndClearFlagsBoundWhatIsTouched) {
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The box spans z -10 to 30 and so encloses the camera, which sees its inner walls in every
    // direction.
    Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(40), {0, 1, 0, 1});  // fills the view
    camera->Render();
    EXPECT_EQ(Pixel(10, 24), NONE);  // left of the viewport: as the texture was made
    EXPECT_EQ(Pixel(48, 24), GREEN);

    camera->rect = {0, 0, 1, 1};
    camera->clearFlags = CameraClearFlags::Depth;  // keeps the colour, redraws over it
    camera->backgroundColor = {1, 0, 0, 1};
    camera->cullingMask = 0;
    // The viewport is the whole texture now, yet both halves must keep their earlier colours.
    camera->Render();
    EXPECT_EQ(Pixel(10, 24), NONE);
    EXPECT_EQ(Pixel(48, 24), GREEN);
}

TEST_F(SceneRenderTest, ReadPixelsCopiesFromTheActiveTexture) {
    Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(2), {0, 1, 0, 1});
    camera->Render();
    // ReadPixels takes no source, so the texture to copy from has to be made active first.
    RenderTexture::SetActive(camera->targetTexture);
    Texture2D picture(4, 4);
    ReadPixels(picture, Rect{30, 22, 4, 4}, 0, 0);
    EXPECT_EQ(picture.GetPixel(2, 2), GREEN);
    Texture2D edge(4, 4);
    // The copy starts two pixels short of the right and top edges; texel (3, 3) would come from
    // (65, 49), outside the 64 by 48 picture.
    ReadPixels(edge, Rect{62, 46, 4, 4}, 0, 0);  // partly outside: the rest is left alone
    EXPECT_EQ(edge.GetPixel(0, 0), SKY);
    EXPECT_EQ(edge.GetPixel(3, 3), NONE);
    RenderTexture::SetActive(nullptr);
}

}  // namespace

namespace {

// Four texels: red, green (bottom row), blue, white (top row).
std::shared_ptr<Texture2D> Quarters() {
    // A different colour in each texel lets one pixel tell which quarter of the texture was
    // sampled.
    auto t = std::make_shared<Texture2D>(2, 2);
    t->SetPixel(0, 0, RED);
    t->SetPixel(1, 0, GREEN);
    t->SetPixel(0, 1, SKY);
    t->SetPixel(1, 1, WHITE);
    return t;
}

// Compares channel by channel, alpha included. The 8-bit values are widened to int before
// subtracting, so a negative difference doesn't wrap round.
bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

}  // namespace

TEST_F(SceneRenderTest, TheMaterialsOffsetAndTilingPickThePartOfTheTextureShown) {
    Renderer* quad = Add(PrimitiveShape::Quad, {0, 0, 2}, {4, 4, 0}, {1, 1, 1, 1});
    Material* m = quad->material();
    m->SetTexture("_MainTex", Quarters());
    // The middle of the quad has UV 0.5, which becomes 0.5 * 0.5 + offset. Offset 0 samples 0.25,
    // the centre of the first texel; 0.5 samples 0.75, the second; -0.5 samples -0.25, which
    // repeats as 0.75.
    m->SetTextureScale("_MainTex", {0.5f, 0.5f});
    struct Case {
        glm::vec2 offset;
        glm::u8vec4 shown;
    };
    for (Case c : {Case{{0, 0}, RED}, Case{{0.5f, 0}, GREEN}, Case{{0, 0.5f}, SKY},
                   Case{{0.5f, 0.5f}, WHITE}, Case{{-0.5f, -0.5f}, WHITE} /* tiled */}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        m->SetTextureOffset("_MainTex", c.offset);
        camera->Render();
        // Smoothing blends in a trace of the neighbouring texels.
        EXPECT_TRUE(Near(Pixel(32, 24), c.shown, 8)) << glm::to_string(glm::ivec4(Pixel(32, 24)));
    }
    // The shape's own UVs may span one cell of the texture before the material places it.
    m->SetTextureOffset("_MainTex", {0, 0});
    m->SetTextureScale("_MainTex", {1, 1});
    // The cell starts at 0.5 and is 0.5 wide, so the middle of the quad samples 0.5 + 0.5 * 0.5 =
    // 0.75 on both axes: the white texel.
    quad->uv = {0.5f, 0.5f, 0.5f, 0.5f};
    camera->Render();
    EXPECT_TRUE(Near(Pixel(32, 24), WHITE, 8));
}

TEST_F(SceneRenderTest, TheActorShaderTintsAndAdjustsBrightnessSaturationAndContrast) {
    Renderer* quad = Add(PrimitiveShape::Quad, {0, 0, 2}, {4, 4, 0}, {1, 1, 1, 1});
    auto material = std::make_shared<Material>("Custom/Unlit/Transparent Cutout");
    quad->SetSharedMaterial(material);
    struct Case {
        const char* what;
        glm::vec4 colour;
        float brightness, saturation, contrast;
        glm::u8vec4 drawn;
    };
    // Brightness multiplies first, saturation then mixes from the grey (0.299, 0.587, 0.114
    // weights), and contrast last scales the distance from 0.5. For the last case's red: 0.8 * 0.9
    // = 0.72; the grey is 0.447, so 0.447 + 0.273 * 0.4 = 0.556; then 0.5 + 0.056 * 0.8 = 0.545,
    // which is 139 of 255.
    const Case cases[] = {
        {"as it is", {0.8f, 0.4f, 0.2f, 1}, 1, 1, 1, {204, 102, 51, 255}},
        {"half as bright", {0.8f, 0.4f, 0.2f, 1}, 0.5f, 1, 1, {102, 51, 26, 255}},
        {"no saturation: its grey", {0.8f, 0.4f, 0.2f, 1}, 1, 0, 1, {127, 127, 127, 255}},
        {"no contrast: middle grey", {0.8f, 0.4f, 0.2f, 1}, 1, 1, 0, {128, 128, 128, 255}},
        {"a debug run's grey", {0.8f, 0.4f, 0.2f, 1}, 0.9f, 0.4f, 0.8f, {139, 110, 95, 255}},
    };
    // One material is reused, so each pass sets all four values, and none carries over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        material->SetColor(c.colour);
        material->SetFloat("_Brightness", c.brightness);
        material->SetFloat("_Saturation", c.saturation);
        material->SetFloat("_Contrast", c.contrast);
        camera->Render();
        EXPECT_TRUE(Near(Pixel(32, 24), c.drawn)) << glm::to_string(glm::ivec4(Pixel(32, 24)));
    }
}

TEST_F(SceneRenderTest, ACutoutDropsWhatItsAlphaRefusesAndATransparentShapeBlends) {
    Add(PrimitiveShape::Box, {0, 0, 10}, glm::vec3(20), {0, 1, 0, 1});  // behind, fills the view
    auto half = std::make_shared<Texture2D>(4, 1);
    // The refused texels are red too, with alpha 0, so a missing alpha test would show as red
    // instead of green.
    for (int x = 0; x < 4; ++x)  // the left half is refused by the alpha test
        half->SetPixel(x, 0, x < 2 ? glm::u8vec4(255, 0, 0, 0) : RED);
    Renderer* front = Add(PrimitiveShape::Quad, {0, 0, 2}, {4, 4, 0}, {1, 1, 1, 1});
    front->SetSharedMaterial(std::make_shared<Material>("Custom/Unlit/Transparent Cutout"));
    // Goes through material(), so the texture lands on this renderer's own copy.
    front->material()->SetTexture("_MainTex", half);
    camera->Render();
    EXPECT_EQ(Pixel(20, 24), GREEN);  // the box through the cut part: no depth was written there
    EXPECT_EQ(Pixel(44, 24), RED);

    front->SetSharedMaterial(std::make_shared<Material>("Unlit/Transparent"));
    // No texture is set on this new material, so the whole quad is an even half-transparent red.
    front->material()->SetColor({1, 0, 0, 0.5f});
    camera->Render();
    // Half red over full green gives 127.5 in both channels, and the picture stays opaque: 0.5 + 1
    // * 0.5 = 1.
    EXPECT_TRUE(Near(Pixel(32, 24), {128, 128, 0, 255}))
        << glm::to_string(glm::ivec4(Pixel(32, 24)));
}

// CI machines have no display and no GPU: the first picture of a process
// (each test runs in its own) makes its context without one.
TEST(HeadlessDrawingTest, APictureNeedsNoDisplay) {
    // Must come before the harness is made, so that nothing started by it can find a display. That
    // is why this test builds its own harness in its body: a fixture's member would already exist
    // by now.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    test::Harness h;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    camera->targetTexture = std::make_shared<RenderTexture>(8, 8);
    camera->Render();
    EXPECT_EQ(camera->targetTexture->GetPixel(4, 4), SKY);
}
