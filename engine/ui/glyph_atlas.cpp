/*
 * Packs glyph bitmaps left to right into rows of one texture and remembers the rectangle of each
 * by the glyph's address. Place moves to a new row when the current one is out of width and calls
 * Grow when the height runs out. Grow may replace the texture, so a caller must read texture()
 * after Place, not before.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/files/resources.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // between glyphs, so none samples its neighbour
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture2D>(FIRST_SIZE, FIRST_SIZE)) {
    texture_->name = "glyphs";
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Grow() {
    int size = texture_->width() * 2;
    if (size > LARGEST_SIZE) {
        // Full at its largest: start over with the glyphs drawn from now on.
        retired_ = {texture_};
        texture_ = std::make_shared<Texture2D>(texture_->width(), texture_->height());
        placed_.clear();
        penX_ = rowY_ = rowHeight_ = 0;
        return;
    }
    auto grown = std::make_shared<Texture2D>(size, size);
    grown->name = texture_->name;
    for (int y = 0; y < texture_->height(); ++y)
        for (int x = 0; x < texture_->width(); ++x) grown->SetPixel(x, y, texture_->GetPixel(x, y));
    // Pixels keep their coordinates in the larger texture, so the rectangles in placed_ and the
    // pen stay valid.
    retired_.push_back(std::move(texture_));
    texture_ = std::move(grown);
}

Rect GlyphAtlas::Place(const Font::Glyph& glyph) {
    if (auto it = placed_.find(&glyph); it != placed_.end()) return it->second;
    int w = glyph.width, h = glyph.height;
    if (w <= 0 || h <= 0) return {};
    // A glyph too big for the largest texture gets an empty rectangle; without this check the loop
    // below would never end.
    if (w + kGap > LARGEST_SIZE || h + kGap > LARGEST_SIZE) return {};
    for (;;) {
        // With the pen at 500 in a texture 512 wide, a glyph 20 wide needs 521 and so opens a new
        // row.
        if (penX_ + w + kGap > texture_->width()) {
            rowY_ += rowHeight_;
            penX_ = rowHeight_ = 0;
        }
        if (rowY_ + h + kGap <= texture_->height() && penX_ + w + kGap <= texture_->width()) break;
        Grow();
    }
    Rect at{static_cast<float>(penX_), static_cast<float>(rowY_), static_cast<float>(w),
            static_cast<float>(h)};
    // Coverage rows run from the top; the texture's from the bottom.
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            texture_->SetPixel(
                penX_ + x, rowY_ + h - 1 - row,
                {255, 255, 255, glyph.coverage[static_cast<std::size_t>(row) * w + x]});
    penX_ += w + kGap;
    rowHeight_ = std::max(rowHeight_, h + kGap);
    placed_[&glyph] = at;
    return at;
}

}  // namespace engine
