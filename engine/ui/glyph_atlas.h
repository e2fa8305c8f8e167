#pragma once
// The glyphs of one font drawn so far, packed in rows into one texture
// (white, the coverage as alpha) that the interface's texts sample, so a
// text is a run of textured quads. The texture grows when it is full and
// starts over once it has reached its largest size.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/rect.h"
#include "engine/ui/font.h"

namespace engine {

class Texture2D;

class GlyphAtlas {
  public:
    static constexpr int FIRST_SIZE = 512;
    static constexpr int LARGEST_SIZE = 4096;

    GlyphAtlas();
    ~GlyphAtlas();

    // Where the glyph's coverage lies in the texture (texels, bottom row
    // first), placed on first use.
    Rect Place(const Font::Glyph& glyph);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  private:
    void Grow();

    std::shared_ptr<Texture2D> texture_;
    // Textures given up by growing or starting over, kept so that the quads
    // of the frame being drawn still find the one they name.
    std::vector<std::shared_ptr<Texture2D>> retired_;
    std::unordered_map<const Font::Glyph*, Rect> placed_;
    int penX_ = 0, rowY_ = 0, rowHeight_ = 0;
};

}  // namespace engine
