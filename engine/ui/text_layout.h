#pragma once
// Lines of text set in a box: glyphs placed on baselines, lines broken at
// line breaks and (when wrapping) before a word that would pass the box's
// right edge; a word longer than the box breaks between characters, as
// Chinese text, which has no blanks, breaks between any two characters.
#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayout {
    struct Placed {
        const Font::Glyph* glyph;
        float x;         // the pen, from the box's left edge
        float baseline;  // down from the box's top edge
    };
    std::vector<Placed> glyphs;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
    int lines = 0;
};

// Sizes are pixels at pixelSize; boxWidth <= 0 with wrap on means no wrapping.
TextLayout LayOutText(Font& font, const std::u32string& text, int pixelSize, float boxWidth,
                      float boxHeight, TextAnchor alignment, bool wrap, float lineSpacing);

}  // namespace engine
