/*
 * Opens a FreeType face and serves glyph bitmaps and line metrics per pixel size, keeping each
 * result in a map. The face holds one pixel size at a time, so a lookup that misses its map calls
 * SetSize before reading the face. Glyph addresses serve as keys in the font's GlyphAtlas, so
 * entries of the glyph map must stay put. DecodeUtf8 turns a text into the code points GetGlyph
 * takes.
 */
#include "engine/ui/font.h"

#include <ft2build.h>

#include "engine/ui/glyph_atlas.h"
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        // The face belongs to the library, so it is released first; either may be null after a
        // failed load.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<Font> Font::Default() {
    // The static keeps a failed load too: null is then returned again without another attempt.
    static std::shared_ptr<Font> font = Load(DEFAULT_PATH);
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->library_ = std::make_unique<Library>();
    Library& l = *font->library_;
    if (FT_Init_FreeType(&l.library) != 0 ||
        FT_New_Face(l.library, path.c_str(), 0, &l.face) != 0) {
        Log::Error("Cannot read the font {}: texts stay blank", path);
        return nullptr;
    }
    font->name_ = l.face->family_name ? l.face->family_name : path;
    return font;
}

Font::~Font() = default;

GlyphAtlas& Font::atlas() {
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>();
    return *atlas_;
}

bool Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The clamp keeps the size within the low 16 bits, so keys cannot collide: character 65 at
    // size 20 gives 65 * 65536 + 20 = 4259860.
    uint64_t key = static_cast<uint64_t>(character) << 16 | static_cast<uint64_t>(pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // The entry is made before rasterising, so a failure leaves an empty glyph that later calls
    // return without a retry. References into an unordered_map survive its growth.
    Glyph& glyph = glyphs_[key];
    FT_Face face = library_->face;
    if (!SetSize(pixelSize) ||
        FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    // pitch is the byte step between rows and can exceed the width, so rows are copied one by one
    // to pack them.
    for (int row = 0; row < glyph.height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.width,
                    glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width);
    return glyph;
}

float Font::Ascender(int pixelSize) {
    auto found = metrics_.find(pixelSize);
    if (found == metrics_.end()) {
        Metrics m{static_cast<float>(pixelSize), static_cast<float>(pixelSize)};
        if (SetSize(pixelSize)) {
            const FT_Size_Metrics& sm = library_->face->size->metrics;
            m = {static_cast<float>(sm.ascender) / 64.0f, static_cast<float>(sm.height) / 64.0f};
        }
        found = metrics_.emplace(pixelSize, m).first;
    }
    return found->second.ascender;
}

float Font::LineHeight(int pixelSize) {
    // Called to fill the cache, so that at() finds the entry.
    Ascender(pixelSize);
    return metrics_.at(pixelSize).lineHeight;
}

bool Font::HasCharacter(char32_t character) const {
    return FT_Get_Char_Index(library_->face, static_cast<FT_ULong>(character)) != 0;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = -1;
        char32_t code = 0;
        if (c < 0x80)
            extra = 0, code = c;
        else if ((c >> 5) == 0x6)
            extra = 1, code = c & 0x1F;
        else if ((c >> 4) == 0xE)
            extra = 2, code = c & 0x0F;
        else if ((c >> 3) == 0x1E)
            extra = 3, code = c & 0x07;
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next >> 6) == 0x2;
            // Each continuation byte adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
            code = code << 6 | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skipping a single byte lets decoding resume at the next lead byte; a text ending in
            // E4 B8 yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
