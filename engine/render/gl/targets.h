#pragma once
// The GPU side of pictures: a texture's copy (uploaded again after it
// changed) and a render texture's framebuffer (its colour, depth and stencil).
#include <epoxy/gl.h>

#include "engine/render/render_target.h"

namespace engine {
class Texture2D;
}

namespace engine::gl {

// The texture's copy on the GPU, current; RGBA8, rows bottom first.
GLuint TextureOf(const Texture2D& texture);
// Binds target for drawing over its whole size (made, or its pixels
// uploaded, first where needed). The caller marks what it drew.
void BindTarget(const RenderTarget& target);

}  // namespace engine::gl
