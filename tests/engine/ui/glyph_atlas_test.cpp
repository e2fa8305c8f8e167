// The glyph atlas: each glyph's coverage lands where its place says, rows
// flipped to the texture's bottom-first order, and places stay true when the
// atlas grows.
#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/files/resources.h"

using namespace engine;

namespace {

Font::Glyph MakeGlyph(int width, int height, uint8_t seed) {
    Font::Glyph g;
    g.width = width, g.height = height;
    for (int i = 0; i < width * height; ++i) g.coverage.push_back(static_cast<uint8_t>(seed + i));
    return g;
}

// Whether the atlas holds the glyph's coverage at its place, top row first.
bool Holds(const GlyphAtlas& atlas, const Font::Glyph& g, const Rect& at) {
    for (int row = 0; row < g.height; ++row)
        for (int x = 0; x < g.width; ++x) {
            glm::u8vec4 t = atlas.texture()->GetPixel(static_cast<int>(at.x) + x,
                                                      static_cast<int>(at.y) + g.height - 1 - row);
            if (t != glm::u8vec4(255, 255, 255, g.coverage[row * g.width + x])) return false;
        }
    return true;
}

TEST(GlyphAtlasTest, GlyphsKeepTheirPlacesAndCoverageAsTheAtlasGrows) {
    GlyphAtlas atlas;
    std::deque<Font::Glyph> glyphs;  // stable addresses, as a font keeps them
    std::vector<Rect> places;
    // Enough 40 x 40 glyphs to fill the first texture more than once.
    const int count = (GlyphAtlas::FIRST_SIZE / 41) * (GlyphAtlas::FIRST_SIZE / 41) * 2;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(MakeGlyph(40, 40, static_cast<uint8_t>(i)));
        places.push_back(atlas.Place(glyphs.back()));
    }
    EXPECT_GT(atlas.texture()->width(), GlyphAtlas::FIRST_SIZE);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(atlas.Place(glyphs[i]), places[i]);  // placed once
        EXPECT_TRUE(Holds(atlas, glyphs[i], places[i]));
    }
    Font::Glyph blank;  // a space: nothing to place
    EXPECT_EQ(atlas.Place(blank), Rect{});
}

}  // namespace
