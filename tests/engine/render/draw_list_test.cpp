// The interface's draw list on the GPU on its own: quads with their clips,
// and the stencil masks (rectangles and circles, with holes, nested) that
// cut-out masks stand on.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/gpu.h"
#include "engine/render/render_texture.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

const glm::u8vec4 BLACK{0, 0, 0, 255}, RED{255, 0, 0, 255};

class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() : picture(100, 100) {}

    // Black, then the list: a red quad over the whole picture inside the masks given.
    void DrawRedUnder(const std::vector<std::vector<MaskShape>>& masks) {
        gpu::Clear(RenderTarget::Of(picture), Rect{0, 0, 100, 100}, glm::vec4(0, 0, 0, 1));
        DrawList list;
        for (const auto& mask : masks) list.PushMask(mask);
        QuadPaint red;
        red.colour = {1, 0, 0, 1};
        list.AddQuad(Whole(), red, {0, 0, 100, 100});
        for (std::size_t i = 0; i < masks.size(); ++i) list.PopMask();
        gpu::Draw(list, RenderTarget::Of(picture));
    }
    static PixelQuad Box(float x, float y, float w, float h) { return {{x, y}, {w, 0}, {0, h}}; }
    static PixelQuad Whole() { return Box(0, 0, 100, 100); }
    bool Red(int x, int y) const { return picture.GetPixel(x, y) == RED; }

    test::Harness h;
    RenderTexture picture;
};

TEST_F(DrawListTest, QuadsBlendInOrderInsideTheirClips) {
    gpu::Clear(RenderTarget::Of(picture), Rect{0, 0, 100, 100}, glm::vec4(0, 0, 0, 1));
    DrawList list;
    QuadPaint red, halfWhite;
    red.colour = {1, 0, 0, 1};
    halfWhite.colour = {1, 1, 1, 0.5f};
    list.AddQuad(Whole(), red, {0, 0, 50, 100});  // clipped to the left half
    list.AddQuad(Box(0, 0, 100, 10), halfWhite, {0, 0, 100, 100});
    gpu::Draw(list, RenderTarget::Of(picture));
    EXPECT_EQ(picture.GetPixel(10, 50), RED);
    EXPECT_EQ(picture.GetPixel(49, 50), RED);
    EXPECT_EQ(picture.GetPixel(50, 50), BLACK);
    EXPECT_NEAR(picture.GetPixel(10, 5).g, 128, 1);  // white at half over red
    EXPECT_EQ(picture.GetPixel(10, 5).r, 255);
    EXPECT_NEAR(picture.GetPixel(80, 5).r, 128, 1);  // and over black
    EXPECT_EQ(list.commands().size(), 2u);           // a new clip is a new run
}

TEST_F(DrawListTest, MasksKeepDrawingInsideTheirShapesLessTheirHoles) {
    using K = MaskShape::Kind;
    struct Probe {
        int x, y;
        bool red;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<MaskShape>> masks;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"a circle",
         {{{K::Circle, Box(25, 25, 50, 50), false}}},
         {{50, 50, true}, {30, 30, false}, {26, 50, true}, {10, 50, false}}},
        {"a rectangle with a circular hole: the spotlight",
         {{{K::Rectangle, Whole(), false}, {K::Circle, Box(40, 40, 20, 20), true}}},
         {{50, 50, false}, {41, 41, true}, {5, 95, true}}},
        {"two rectangles, one hole across both",
         {{{K::Rectangle, Box(0, 0, 50, 100), false},
           {K::Rectangle, Box(50, 0, 50, 50), false},
           {K::Rectangle, Box(40, 20, 20, 10), true}}},
         {{10, 90, true}, {70, 10, true}, {70, 90, false}, {45, 25, false}, {55, 25, false}}},
        {"a circle inside a rectangle: where both let through",
         {{{K::Rectangle, Box(0, 0, 50, 100), false}}, {{K::Circle, Box(25, 25, 50, 50), false}}},
         {{40, 50, true}, {60, 50, false}, {10, 10, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawRedUnder(c.masks);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Red(p.x, p.y), p.red) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(DrawListTest, APoppedMaskLetsLaterShapesDrawEverywhereItsParentAllows) {
    gpu::Clear(RenderTarget::Of(picture), Rect{0, 0, 100, 100}, glm::vec4(0, 0, 0, 1));
    DrawList list;
    QuadPaint red;
    red.colour = {1, 0, 0, 1};
    MaskShape left{MaskShape::Kind::Rectangle, Box(0, 0, 50, 100), false};
    MaskShape spot{MaskShape::Kind::Circle, Box(0, 0, 20, 20), false};
    list.PushMask({&left, 1});
    list.PushMask({&spot, 1});
    list.PopMask();
    list.AddQuad(Whole(), red, {0, 0, 100, 100});  // inside the left mask only
    list.PopMask();
    EXPECT_EQ(list.maskDepth(), 0);
    gpu::Draw(list, RenderTarget::Of(picture));
    EXPECT_TRUE(Red(40, 80));
    EXPECT_FALSE(Red(60, 80));
    // The stencil is back at rest: a new list draws everywhere.
    DrawRedUnder({});
    EXPECT_TRUE(Red(60, 80));
}

}  // namespace
