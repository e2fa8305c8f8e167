#pragma once
// Where pictures are drawn: 8-bit pixels, one 32-bit word each, in rows of a
// byte pitch. Row 0 is the bottom one; a buffer stored top row first (a
// window's) is seen through its last row and a negative pitch. The channel
// order is the buffer's own, so the rasteriser writes a window's pixels
// directly, with no copy and no conversion afterwards.
#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {

// Bit shifts of the four channels inside a pixel word.
struct PixelFormat {
    uint8_t r = 0, g = 8, b = 16, a = 24;

    // Bytes R, G, B, A in memory on a little-endian machine (render textures).
    static constexpr PixelFormat Rgba() { return {0, 8, 16, 24}; }

    uint32_t Pack(glm::u8vec4 c) const {
        return uint32_t(c.r) << r | uint32_t(c.g) << g | uint32_t(c.b) << b | uint32_t(c.a) << a;
    }
    glm::u8vec4 Unpack(uint32_t p) const {
        return {uint8_t(p >> r), uint8_t(p >> g), uint8_t(p >> b), uint8_t(p >> a)};
    }
    bool operator==(const PixelFormat&) const = default;
};

struct PixelSurface {
    uint8_t* bottomRow = nullptr;
    std::ptrdiff_t pitch = 0;  // bytes from one row to the row above it
    int width = 0;
    int height = 0;
    PixelFormat format;

    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bottomRow + y * pitch); }
    uint32_t& At(int x, int y) const { return Row(y)[x]; }
};

}  // namespace engine
