/*
 * Works in two passes. The first places glyphs from the left edge and cuts them into lines; the
 * second, once the line count and widths are known, shifts each line for the alignment and sets
 * its baseline. Placed glyphs point at what the font returned, so the layout relies on the font
 * keeping them.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
    std::size_t begin, end;  // glyph indices
    float width;
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

TextLayout LayOutText(Font& font, const std::u32string& text, int pixelSize, float boxWidth,
                      float boxHeight, TextAnchor alignment, bool wrap, float lineSpacing) {
    TextLayout out;
    bool wraps = wrap && boxWidth > 0.0f;
    std::vector<Line> lines;
    std::vector<char32_t> characters;  // parallel to out.glyphs
    Line line{0, 0, 0.0f};
    std::size_t lastBlank = SIZE_MAX;  // glyph index of the last blank on the line
    auto endLine = [&](std::size_t end) {
        line.end = end;
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            endLine(out.glyphs.size());
            line = {out.glyphs.size(), 0, 0.0f};
            lastBlank = SIZE_MAX;
            continue;
        }
        const Font::Glyph& glyph = font.GetGlyph(c, pixelSize);
        // A blank never starts a new line but hangs past the edge. A line takes at least one
        // glyph, so a character wider than the box is still placed.
        if (wraps && !IsBlank(c) && line.width + glyph.advance > boxWidth &&
            out.glyphs.size() > line.begin) {
            // Break after the last blank when there is one, else before this character.
            std::size_t breakAt = lastBlank != SIZE_MAX ? lastBlank + 1 : out.glyphs.size();
            // Glyphs after the break move to the next line. With a box of 50 and advances of 10,
            // "ab cdef" overflows at e: c and d carry 20, the first line keeps 30, and e lands at
            // x = 20.
            float carried = 0.0f;
            for (std::size_t i = breakAt; i < out.glyphs.size(); ++i)
                carried += out.glyphs[i].glyph->advance;
            line.width -= carried;
            endLine(breakAt);
            line = {breakAt, 0, carried};
            float x = 0.0f;
            for (std::size_t i = breakAt; i < out.glyphs.size(); ++i) {
                out.glyphs[i].x = x;
                x += out.glyphs[i].glyph->advance;
            }
            lastBlank = SIZE_MAX;
        }
        if (IsBlank(c)) lastBlank = out.glyphs.size();
        out.glyphs.push_back({&glyph, line.width, 0.0f});
        characters.push_back(c);
        line.width += glyph.advance;
    }
    // The last line is closed even when it has no glyphs, so empty text counts as one line.
    endLine(out.glyphs.size());

    float ascender = font.Ascender(pixelSize);
    float lineHeight = font.LineHeight(pixelSize) * lineSpacing;
    out.lines = static_cast<int>(lines.size());
    out.height = lineHeight * static_cast<float>(lines.size());
    // The enum runs in rows of three: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Text taller than the box gives a negative top when centred: (100 - 140) / 2 = -20,
    // overflowing equally above and below.
    float top = row == 0   ? 0.0f
                : row == 1 ? (boxHeight - out.height) * 0.5f
                           : boxHeight - out.height;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        Line& l = lines[n];
        // Blanks at the end of a line take no room for alignment.
        float width = l.width;
        for (std::size_t i = l.end; i > l.begin && IsBlank(characters[i - 1]); --i)
            width -= out.glyphs[i - 1].glyph->advance;
        out.width = std::max(out.width, width);
        float shift = column == 0   ? 0.0f
                      : column == 1 ? (boxWidth - width) * 0.5f
                                    : boxWidth - width;
        float baseline = top + ascender + lineHeight * static_cast<float>(n);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            out.glyphs[i].x += shift;
            out.glyphs[i].baseline = baseline;
        }
    }
    return out;
}

}  // namespace engine
