/*
 * Keeps the OpenGL objects behind textures and render textures, making them on first use and
 * remaking them when the device's generation no longer matches. Each picture's GpuSlot holds its
 * record, which TextureOf and BindTarget fill and ReadBack merely looks up. Pixels go up when a
 * texture's version moved or a render texture was written to, and come back through ReadBack. The
 * functions change shared context state (bindings, viewport, masks, pixel alignment) and do not
 * restore it, so later drawing has to set what it relies on.
 */
#include "engine/render/gl/targets.h"

#include <memory>

#include "engine/files/resources.h"
#include "engine/render/gl/device.h"
#include "engine/render/gpu.h"
#include "engine/render/render_texture.h"

namespace engine::gl {

namespace {

// The size of 0 by 0 matches no real picture, so the first upload takes the glTexImage2D path and
// allocates storage.
struct TextureCopy : GpuSlot::Resource {
    TextureCopy(GLuint name, uint64_t generation)
        : texture(Device::Kind::Texture, name, generation) {}
    Name texture;
    uint64_t version = 0;
    int width = 0, height = 0;
};

struct Framebuffer : GpuSlot::Resource {
    Framebuffer(uint64_t generation, GLuint fbo, GLuint colour, GLuint depth)
        : framebuffer(Device::Kind::Framebuffer, fbo, generation),
          colour(Device::Kind::Texture, colour, generation),
          depthStencil(Device::Kind::Renderbuffer, depth, generation) {}
    Name framebuffer, colour, depthStencil;
};

}  // namespace

// Leaves the texture bound to GL_TEXTURE_2D on the active unit, whether or not anything was
// uploaded.
GLuint TextureOf(const Texture2D& texture) {
    Device& device = Device::Get();
    auto* copy = dynamic_cast<TextureCopy*>(texture.gpu().get());
    // A name from another generation means nothing in the present context, so it counts as no copy
    // at all.
    if (!copy || copy->texture.generation() != device.generation()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        auto made = std::make_unique<TextureCopy>(name, device.generation());
        copy = made.get();
        texture.gpu().reset(std::move(made));
        copy->version = texture.version() + 1;  // not uploaded yet
    }
    glBindTexture(GL_TEXTURE_2D, copy->texture.get());
    if (copy->version != texture.version()) {
        // Rows of four-byte pixels are always a multiple of 4 long, so this alignment adds no
        // padding at any width.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (copy->width == texture.width() && copy->height == texture.height())
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, texture.pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.pixels().data());
        // There is one level only; under GL's default mipmap filter the texture would otherwise be
        // incomplete and not sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        copy->width = texture.width(), copy->height = texture.height();
        copy->version = texture.version();
    }
    return copy->texture.get();
}

void BindTarget(const RenderTarget& target) {
    Device& device = Device::Get();
    // No texture means the window's own framebuffer, 0, whose size comes from the target itself.
    if (!target.texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, target.width, target.height);
        return;
    }
    RenderTexture& texture = *target.texture;
    auto* fb = dynamic_cast<Framebuffer*>(texture.gpu().get());
    bool upload = texture.TakeWritten();
    if (!fb || fb->framebuffer.generation() != device.generation()) {
        GLuint names[3];
        glGenFramebuffers(1, &names[0]);
        glGenTextures(1, &names[1]);
        glGenRenderbuffers(1, &names[2]);
        auto made =
            std::make_unique<Framebuffer>(device.generation(), names[0], names[1], names[2]);
        fb = made.get();
        texture.gpu().reset(std::move(made));
        glBindTexture(GL_TEXTURE_2D, names[1]);
        // The null pointer reserves storage with undefined contents, which the upload below then
        // fills.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, names[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.width(),
                              texture.height());
        glBindFramebuffer(GL_FRAMEBUFFER, names[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names[1], 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  names[2]);
        // A new picture starts as the pixels kept here (transparent black, or
        // what was written), with its depth at the far plane.
        upload = true;
        // glClear obeys the write masks and the scissor box, so settings left by an earlier draw
        // could keep part of the new buffer from being cleared.
        glClearDepth(1.0);
        glClearStencil(0);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Needed for a reused framebuffer, which the branch above did not bind.
    glBindFramebuffer(GL_FRAMEBUFFER, fb->framebuffer.get());
    if (upload) {
        glBindTexture(GL_TEXTURE_2D, fb->colour.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.storage().data());
    }
    glViewport(0, 0, texture.width(), texture.height());
    // Done at each bind of a render texture, so Clear gets it through BindTarget.
    texture.MarkDrawn();
}

}  // namespace engine::gl

namespace engine::gpu {

// Without a framebuffer of the present generation there is nothing to fetch, and the storage keeps
// its pixels. Otherwise the framebuffer stays bound afterwards with the viewport untouched.
void ReadBack(const RenderTexture& texture) {
    auto* fb = dynamic_cast<gl::Framebuffer*>(texture.gpu().get());
    if (!fb || fb->framebuffer.generation() != gl::Device::Get().generation()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fb->framebuffer.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.storage().data());
}

void Clear(const RenderTarget& target, const Rect& pixels, std::optional<glm::vec4> colour) {
    gl::BindTarget(target);
    // The viewport does not limit glClear; only the scissor box does.
    glEnable(GL_SCISSOR_TEST);
    // Adding a half before the cast rounds to the nearest pixel: 10.6 becomes 11.1 and then 11.
    glScissor(static_cast<GLint>(pixels.x + 0.5f), static_cast<GLint>(pixels.y + 0.5f),
              static_cast<GLsizei>(pixels.width + 0.5f),
              static_cast<GLsizei>(pixels.height + 0.5f));
    GLbitfield what = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearDepth(1.0);
    glClearStencil(0);
    if (colour) {
        // A channel masked off by an earlier draw would keep its old value through the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(colour->r, colour->g, colour->b, colour->a);
        what |= GL_COLOR_BUFFER_BIT;
    }
    glClear(what);
    // BindTarget does not switch the scissor off for an existing framebuffer, so leaving it on
    // would clip later draws.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gpu
