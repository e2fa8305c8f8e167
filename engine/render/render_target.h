#pragma once
// Where a picture is drawn: a render texture, or the window (the default
// framebuffer of the window's context), of a size in pixels.
namespace engine {

class RenderTexture;

struct RenderTarget {
    RenderTexture* texture = nullptr;  // null: the window
    int width = 0;
    int height = 0;

    static RenderTarget Of(RenderTexture& texture);
    static RenderTarget Window(int width, int height) { return {nullptr, width, height}; }
};

}  // namespace engine
