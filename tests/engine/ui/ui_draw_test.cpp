// What the interface draws over the cameras' pictures: colours, alpha,
// textures, fills, masks and text.
#include <gmock/gmock.h>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/font.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// BLACK is also what the tests without a camera read where nothing has been drawn.
const glm::u8vec4 BLACK{0, 0, 0, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255},
    WHITE{255, 255, 255, 255};

// Draws a screen canvas into a 1024 x 768 picture and reads pixels back. Rectangles are placed
// from the centre, so the tests write pixels as 512 and 384 plus an offset, with y growing
// upwards.
class DrawTest : public test::UITest {
  protected:
    DrawTest() : picture(1024, 768) { canvas = MakeCanvas("Canvas"); }
    void Draw() { CanvasRenderer::RenderScreen(picture); }
    glm::u8vec4 At(int x, int y) { return picture.GetPixel(x, y); }
    // Pixels in a box that differ from the background colour.
    int Marked(int x0, int y0, int x1, int y1, glm::u8vec4 background) {
        // The far edges x1 and y1 are excluded, so the left half of a box ends at 512 without
        // counting the first column of the right half. Each comparison adds 0 or 1.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) != background;
        return n;
    }
    RenderTexture picture;
    Canvas* canvas;
};

TEST_F(DrawTest, ImagesCoverTheirRectanglesInOrderOverTheCameraPicture) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    // Red covers pixels 462 to 561 across and white 512 to 611, so they overlap from 512 on.
    MakeImage(*canvas->gameObject(), "Red", {0, 0}, {100, 100}, {1, 0, 0, 1});
    MakeImage(*canvas->gameObject(), "White", {50, 0}, {100, 100}, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(At(10, 10), BLUE);             // the camera's picture
    EXPECT_EQ(At(512 - 40, 384), RED);       // left of the white one
    EXPECT_EQ(At(512 + 10, 384), WHITE);     // the later sibling on top
    EXPECT_EQ(At(512 - 51, 384), BLUE);      // just outside
    EXPECT_EQ(At(512 - 50, 384 - 50), RED);  // the rectangle's first pixel
}

TEST_F(DrawTest, AlphaOfColourAndGroupsBlends) {
    GameObject* back = MakeImage(*canvas->gameObject(), "Back", {0, 0}, {200, 200}, {0, 0, 0, 1});
    MakeImage(*back, "Half", {0, 0}, {100, 100}, {1, 1, 1, 0.5f});
    GameObject* faded = MakeImage(*back, "Faded", {80, 80}, {20, 20}, {1, 1, 1, 1});
    // The group's alpha multiplies the image's own alpha of 1: white at 0.25 over black gives 255
    // x 0.25 = 63.75, about 64.
    faded->AddComponent<CanvasGroup>()->alpha = 0.25f;
    Draw();
    EXPECT_NEAR(At(512, 384).r, 128, 1);
    EXPECT_NEAR(At(512 + 80, 384 + 80).g, 64, 1);
    // Between the two children: Half ends 50 from the centre and Faded starts at 70, so only the
    // black parent shows.
    EXPECT_EQ(At(512 + 60, 384 + 60), BLACK);
}

TEST_F(DrawTest, SpritesAreTintedAndBrightened) {
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, {200, 100, 50, 255});
    texture->SetPixel(1, 0, {0, 0, 0, 0});  // transparent: the background shows
    auto sprite = std::make_shared<Sprite>(Sprite{"two", texture, Rect{0, 0, 2, 1}});
    MakeImage(*canvas->gameObject(), "Back", {0, 0}, {200, 100}, {0, 0, 1, 1});
    Image* image =
        MakeImage(*canvas->gameObject(), "Picture", {0, 0}, {200, 100})->GetComponent<Image>();
    image->sprite = sprite;
    image->color = {1, 0.5f, 1, 1};
    Draw();
    // The tint multiplies each channel: 200 x 1, 100 x 0.5 and 50 x 1. The two texels are
    // stretched over 200 pixels, so 50 to either side of the centre lies in the middle of one.
    EXPECT_EQ(At(512 - 50, 384), (glm::u8vec4{200, 50, 50, 255}));
    EXPECT_EQ(At(512 + 50, 384), BLUE);
    image->material = std::make_shared<Material>();
    // Brightness scales the tinted colour: 200 x 1.2 = 240 and 50 x 1.2 = 60.
    image->material->SetFloat("_Brightness", 1.2f);
    Draw();
    EXPECT_EQ(At(512 - 50, 384), (glm::u8vec4{240, 60, 60, 255}));
}

TEST_F(DrawTest, ARadialFillShowsItsShareOfTheTurn) {
    Image* clock = MakeImage(*canvas->gameObject(), "Clock", {0, 0}, {200, 200}, {1, 1, 1, 1})
                       ->GetComponent<Image>();
    clock->type = Image::Type::Filled;
    clock->fillMethod = draw2d::FillMethod::Radial360;
    clock->fillOrigin = draw2d::FillOrigin::Top;
    clock->fillClockwise = true;
    clock->fillAmount = 0.5f;  // the right half, clockwise from the top
    Draw();
    EXPECT_EQ(At(512 + 50, 384 + 10), WHITE);
    EXPECT_EQ(At(512 + 50, 384 - 10), WHITE);
    EXPECT_EQ(At(512 - 50, 384 + 10), BLACK);
    clock->fillAmount = 0.0f;
    Draw();
    // The box is the image's whole rectangle, so an empty fill must leave not one pixel behind.
    EXPECT_EQ(Marked(412, 284, 612, 484, BLACK), 0);
}

TEST_F(DrawTest, RectMasksClipTheirChildren) {
    GameObject* mask = MakeRect(*canvas->gameObject(), "Mask", {0, 0}, {100, 100});
    mask->AddComponent<RectMask2D>();
    MakeImage(*mask, "Wide", {0, 0}, {400, 50}, {1, 0, 0, 1});
    Draw();
    EXPECT_EQ(At(512 + 40, 384), RED);
    // The child reaches 200 from the centre, but the mask ends at 50, so 60 is already cut off.
    EXPECT_EQ(At(512 + 60, 384), BLACK);
}

TEST_F(DrawTest, TextDrawsLatinAndChineseInsideItsBox) {
    ASSERT_NE(Font::Default(), nullptr) << "fonts-wqy-microhei is not installed";
    struct Case {
        std::string text;
        TextAnchor alignment;
    };
    for (const Case& c :
         {Case{"Hello", TextAnchor::UpperLeft}, Case{"你好", TextAnchor::MiddleCenter},
          Case{"Wi", TextAnchor::LowerRight}}) {
        SCOPED_TRACE(c.text);
        GameObject* label = MakeRect(*canvas->gameObject(), "Label", {0, 0}, {300, 100});
        Text* text = label->AddComponent<Text>();
        text->text = c.text;
        text->fontSize = 40;
        text->alignment = c.alignment;
        Draw();
        int inside = Marked(512 - 150, 384 - 50, 512 + 150, 384 + 50, BLACK);
        // Without this, a text that drew nothing would pass the comparisons below with zero on
        // both sides.
        EXPECT_GT(inside, 100);
        EXPECT_EQ(Marked(0, 0, 1024, 768, BLACK), inside);  // nothing outside its box
        // Aligned to its side: the marked pixels lean that way.
        int left = Marked(512 - 150, 384 - 50, 512, 384 + 50, BLACK);
        int top = Marked(512 - 150, 384, 512 + 150, 384 + 50, BLACK);
        // Reads the anchor as three to a row, starting at the upper left: 0 gives column 0 and row
        // 0, 8 gives column 2 and row 2. The middle anchor gives 1 and 1, which none of the four
        // checks below looks at.
        int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
        if (column == 0) EXPECT_EQ(left, inside);
        if (column == 2) EXPECT_EQ(left, 0);
        if (row == 0) EXPECT_EQ(top, inside);
        if (row == 2) EXPECT_EQ(top, 0);
        // The next label takes the same place and no frame runs in between, so this one has to go
        // at once or its pixels would be counted again.
        DestroyImmediate(label);
    }
}

TEST(TextLayoutTest, WrapsAtBlanksAndBetweenChineseCharacters) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    // Widths are measured from the font itself, so the expected line counts do not rest on fixed
    // pixel sizes. A line of 2.5 advances takes two characters, so four need two lines.
    float wide = font->GetGlyph(U'你', 20).advance;
    TextLayout chinese = LayOutText(*font, DecodeUtf8("你好世界"), 20, wide * 2.5f, 0,
                                    TextAnchor::UpperLeft, true, 1.0f);
    EXPECT_EQ(chinese.lines, 2);
    TextLayout words =
        LayOutText(*font, DecodeUtf8("one two three"), 20, font->GetGlyph(U'o', 20).advance * 8, 0,
                   TextAnchor::UpperLeft, true, 1.0f);
    EXPECT_EQ(words.lines, 2);  // "one two " and "three"
    TextLayout unwrapped = LayOutText(*font, DecodeUtf8("one two three"), 20, 10, 0,
                                      TextAnchor::UpperLeft, false, 1.0f);
    EXPECT_EQ(unwrapped.lines, 1);
    // The trailing newline opens a third, empty line, which counts.
    TextLayout breaks =
        LayOutText(*font, DecodeUtf8("a\nb\n"), 20, 0, 0, TextAnchor::UpperLeft, true, 1.0f);
    EXPECT_EQ(breaks.lines, 3);
}

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A sequence cut short gives one replacement character for each of its bytes, here two. A
    // stray continuation byte gives one, and the valid letter after it is kept.
    for (const Case& c :
         {Case{"abc", U"abc"}, Case{"\xE4\xBD\xA0", U"你"}, Case{"\xF0\x9F\x98\x80", U"\U0001F600"},
          Case{"\xE4\xBD", U"\uFFFD\uFFFD"}, Case{"a\x80z", U"a\uFFFDz"}, Case{"", U""}})
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
}

}  // namespace

namespace {

TEST_F(DrawTest, AWorldCanvasOverTheStageIsDrawnAndHitThroughItsCamera) {
    Camera* camera = GameObject::Create("StageCamera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    GameObject* world = GameObject::Create<RectTransform>("Label");
    // Hides the fixture's canvas of the same name, which stays empty here, so the red pixels can
    // only come from the world canvas.
    Canvas* canvas = world->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = Ref<Camera>(camera);
    world->AddComponent<GraphicRaycaster>();
    RectTransform::Of(*world)->SetSizeDelta({100, 100});
    world->transform().SetPosition({1, 0, 10});
    world->transform().SetLocalScale(glm::vec3(0.01f));  // one world unit square
    world->AddComponent<Image>()->color = {1, 0, 0, 1};
    glm::vec2 centre(camera->WorldToScreenPoint({1, 0, 10}));
    // The canvas is 100 x 0.01 = 1 world unit wide and centred on x = 1, so its right edge stands
    // at x = 1.5.
    glm::vec2 edge(camera->WorldToScreenPoint({1.5f, 0, 10}));
    Draw();
    EXPECT_EQ(At(static_cast<int>(centre.x), static_cast<int>(centre.y)), RED);
    // Two pixels past the projected edge leaves room for rounding; the hit test below uses the
    // same margin.
    EXPECT_EQ(At(static_cast<int>(edge.x) + 2, static_cast<int>(centre.y)), BLUE);
    EXPECT_EQ(HitsAt(centre), std::vector<std::string>{"Label"});
    EXPECT_TRUE(HitsAt(edge + glm::vec2(2, 0)).empty());
}

}  // namespace
