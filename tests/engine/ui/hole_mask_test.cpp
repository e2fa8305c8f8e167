// The mask with holes: a dark layer that leaves its holes clear, follows
// them, drops those whose objects go, and takes the touches its user says.
#include "engine/ui/hole_mask.h"

#include <gmock/gmock.h>

#include "engine/render/render_texture.h"
#include "engine/ui/canvas_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// HALF is the white background seen through black at alpha 0.5: 255 x 0.5 = 127.5, rounded up.
const glm::u8vec4 WHITE{255, 255, 255, 255}, HALF{128, 128, 128, 255};

// Positions are offsets from the centre of a 1024 x 768 picture, pixel (512, 384). The spot thus
// spans x 412 to 612 and the box x 162 to 262, and the white background shows wherever the mask is
// clear.
class HoleMaskTest : public test::UITest {
  protected:
    HoleMaskTest() : picture(1024, 768) {
        Canvas* canvas = MakeCanvas("Canvas");
        MakeImage(*canvas->gameObject(), "Background", {0, 0}, {1024, 768});
        // The holes' rectangles: a circle's box at the centre, a rectangle at the left.
        spot = RectTransform::Of(*MakeRect(*canvas->gameObject(), "Spot", {0, 0}, {200, 100}));
        box = RectTransform::Of(*MakeRect(*canvas->gameObject(), "Box", {-300, 0}, {100, 100}));
        GameObject* layer = MakeRect(*canvas->gameObject(), "Mask", {0, 0}, {1024, 768});
        mask = layer->AddComponent<HoleMask>();
        mask->color = {0, 0, 0, 0.5f};
        mask->AddHole(*spot, HoleMask::Shape::Circle);
        mask->AddHole(*box, HoleMask::Shape::Rectangle);
    }
    // Allows one step of rounding per colour channel and ignores alpha.
    static bool Near(glm::u8vec4 a, glm::u8vec4 b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 1) return false;
        return true;
    }

    RenderTexture picture;
    RectTransform* spot;
    RectTransform* box;
    HoleMask* mask;
};

TEST_F(HoleMaskTest, DarkensAllButItsHoles) {
    // The circle fills its 200 x 100 box as an ellipse with half-axes 100 and 50. At offset (95,
    // 0) the sum of squares is 0.9, inside; at (95, 45) it is 0.9 + 0.81 = 1.71, outside though
    // still within the box.
    struct Case {
        glm::ivec2 at;
        bool clear;
        const char* where;
    } cases[] = {
        {{512, 384}, true, "the circle's centre"},
        {{512 + 95, 384}, true, "inside the circle near its side"},
        {{512 + 95, 384 + 45}, false, "the circle's box outside the ellipse"},
        {{512 - 300 + 45, 384 + 45}, true, "the rectangle's corner"},
        {{512 - 300, 384 + 60}, false, "just above the rectangle"},
        {{20, 20}, false, "far from every hole"},
    };
    CanvasRenderer::RenderScreen(picture);
    for (const Case& c : cases)
        EXPECT_TRUE(Near(picture.GetPixel(c.at.x, c.at.y), c.clear ? WHITE : HALF)) << c.where;
}

TEST_F(HoleMaskTest, HolesFollowTheirRectanglesAndGoWithThem) {
    spot->SetAnchoredPosition({300, 0});
    CanvasRenderer::RenderScreen(picture);
    EXPECT_TRUE(Near(picture.GetPixel(512 + 300, 384), WHITE));
    EXPECT_TRUE(Near(picture.GetPixel(512, 384), HALF));

    box->gameObject()->SetActive(false);  // a hidden hole cuts nothing
    CanvasRenderer::RenderScreen(picture);
    EXPECT_TRUE(Near(picture.GetPixel(512 - 300, 384), HALF));
    EXPECT_FALSE(mask->InHole({512 - 300, 384}, nullptr));

    Destroy(spot->gameObject());
    h.Frame();
    EXPECT_EQ(mask->holeCount(), 1);  // the box's stays, hidden
    CanvasRenderer::RenderScreen(picture);
    EXPECT_TRUE(Near(picture.GetPixel(512 + 300, 384), HALF));
    EXPECT_FALSE(mask->InHole({512 + 300, 384}, nullptr));

    // The box is still inactive here, so this also shows that a hidden hole can be removed.
    mask->RemoveHole(*box);
    EXPECT_EQ(mask->holeCount(), 0);
}

// HitsAt names the mask ahead of the background beneath it, so a touch the mask declines shows as
// "Background" alone.
TEST_F(HoleMaskTest, TakesTheTouchesItsFilterSays) {
    // No filter: every touch inside, holes included.
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Mask", "Background"));
    EXPECT_THAT(HitsAt({20, 20}), ElementsAre("Mask", "Background"));

    // Through the holes only.
    mask->touchFilter = [this](glm::vec2 p, const Camera* c) { return !mask->InHole(p, c); };
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Background"));
    // The same point as in the drawing test, in the circle's box but off the ellipse: touches
    // follow the shape, not its bounding box.
    EXPECT_THAT(HitsAt({512 + 95, 384 + 45}), ElementsAre("Mask", "Background"));
    EXPECT_THAT(HitsAt({512 - 300 + 45, 384 - 45}), ElementsAre("Background"));

    // A filter never widens the mask past its rectangle.
    RectTransform::Of(*mask->gameObject())->SetSizeDelta({100, 100});
    // The mask now spans only x 462 to 562, so (20, 20) misses it even though this filter accepts
    // everything.
    mask->touchFilter = [](glm::vec2, const Camera*) { return true; };
    EXPECT_THAT(HitsAt({20, 20}), ElementsAre("Background"));
}

}  // namespace
