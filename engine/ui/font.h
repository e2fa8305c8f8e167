#pragma once
// A typeface read by FreeType, with its glyphs rasterised on first use at
// each pixel size and kept. The default face is the one installed from
// Debian that covers both Latin and Chinese text.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas;

class Font {
  public:
    // Where the default face is installed (the Debian package fonts-wqy-microhei).
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Glyph {
        int width = 0, height = 0;
        int left = 0;  // from the pen to the bitmap's left edge
        int top = 0;   // from the baseline up to the bitmap's top edge
        float advance = 0.0f;
        std::vector<uint8_t> coverage;  // width x height, top row first
    };

    // The default face, read once; null (logged once) when it is missing.
    static std::shared_ptr<Font> Default();
    // Null (logged) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // Kept as long as the font lives. A character the face lacks gets the
    // face's missing-glyph box.
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    float Ascender(int pixelSize);
    float LineHeight(int pixelSize);
    bool HasCharacter(char32_t character) const;
    // Where the glyphs drawn so far wait on the GPU for the texts that show them.
    GlyphAtlas& atlas();

  private:
    struct Library;
    Font() = default;
    bool SetSize(int pixelSize);

    std::string name_;
    std::unique_ptr<Library> library_;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    struct Metrics {
        float ascender, lineHeight;
    };
    std::unordered_map<int, Metrics> metrics_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
