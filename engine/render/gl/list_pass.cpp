// The interface's draw list on the GPU: one upload of its vertices, then
// its commands in order. Shapes blend over the target by their alpha, inside
// their clip (the scissor) and their masks (the stencil: a mask adds one
// where its shapes are and the masks around it let through, its holes take
// that one away again, and what it masks draws where the count is its depth).
#include "engine/files/resources.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/shader.h"
#include "engine/render/gl/targets.h"
#include "engine/render/gpu.h"

namespace engine::gpu {

namespace {

// Maps pixels counted from the target's bottom-left corner to -1..1: on a target 800 wide, x = 0
// gives -1, 400 gives 0 and 800 gives 1. vParams is flat because it carries codes that must reach
// the fragment shader unblended; all six vertices of a shape hold the same ones.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aParams;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
flat out vec4 vParams;
void main() {
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vParams = aParams;
}
)";

// Fill codes as FillMethod numbers them, and 4 for the inscribed ellipse;
// origins as FillOrigin does (bottom, right, top, left).
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColour;
const float PI = 3.14159265358979;
bool Shown(vec2 local) {
    int fill = int(vParams.y + 0.5);
    float amount = vParams.z;
    int code = int(vParams.w + 0.5);
    int origin = code % 4;
    bool clockwise = code >= 4;
    vec2 p = clamp(local, 0.0, 0.99999);
    if (fill == 1) return origin == 1 ? p.x >= 1.0 - amount : p.x < amount;
    if (fill == 2) return origin == 2 ? p.y >= 1.0 - amount : p.y < amount;
    if (fill == 3) {
        float start = origin == 0 ? -0.5 : (origin == 1 ? 0.0 : (origin == 2 ? 0.5 : 1.0));
        float a = atan(p.y - 0.5, p.x - 0.5) / PI - start;
        if (clockwise) a = -a;
        a = a - 2.0 * floor(a / 2.0);
        return a < amount * 2.0;
    }
    if (fill == 4) {
        vec2 d = local * 2.0 - 1.0;
        return dot(d, d) <= 1.0;
    }
    return true;
}
void main() {
    if (!Shown(vLocal)) discard;
    vec4 t = texture(uTexture, vUv);
    fragColour = vec4(clamp(t.rgb * vColour.rgb * vParams.x, 0.0, 1.0), t.a * vColour.a);
}
)";

// The program, vertex layout, buffer and sampler of this pass, valid for one generation of the
// context.
struct ListPipeline {
    uint64_t generation = 0;
    GLuint program = 0, vao = 0, vbo = 0, sampler = 0;
    GLint targetSize = -1, texture = -1;

    void MakeFor(gl::Device& device) {
        // A new pipeline holds 0, which no device in use has, so the first call builds. After a
        // change of context everything is built again and the old names are overwritten, as they
        // mean nothing in the new one.
        if (generation == device.generation()) return;
        generation = device.generation();
        program = gl::BuildProgram(kVertex, kFragment);
        targetSize = glGetUniformLocation(program, "uTargetSize");
        texture = glGetUniformLocation(program, "uTexture");
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        // glVertexAttribPointer records the buffer bound at the time of the call into the bound
        // vertex array, so both must be bound before the attributes are set.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        using V = DrawList::Vertex;
        auto attribute = [](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<void*>(offset));
        };
        attribute(0, 2, offsetof(V, position));
        attribute(1, 2, offsetof(V, uv));
        attribute(2, 2, offsetof(V, local));
        attribute(3, 4, offsetof(V, colour));
        attribute(4, 4, offsetof(V, params));
        // Interface pictures show their texels as they are, and never their neighbours'.
        glGenSamplers(1, &sampler);
        // A bound sampler overrides the texture's own wrapping and filters, so this pass leaves
        // the parameters of shared textures alone.
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
};

ListPipeline& Pipeline() {
    static ListPipeline pipeline;
    return pipeline;
}

// Prepares the stencil for shapes under maskDepth masks: at depth 2 only pixels that count exactly
// 2 are drawn. The write mask of 0 keeps shapes from changing the counts.
void Stencil(int maskDepth) {
    if (maskDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace

// Replays the commands in the order they were added, which both the blending and the stencil
// counts depend on. The outermost mask passes only where the stencil reads 0, so the counts must
// start from 0.
void Draw(const DrawList& list, const RenderTarget& target) {
    if (list.commands().empty()) return;
    gl::Device& device = gl::Device::Get();
    ListPipeline& p = Pipeline();
    p.MakeFor(device);
    gl::BindTarget(target);
    glUseProgram(p.program);
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    // The whole list goes up at once, so each command's firstVertex can be used as it is.
    glBufferData(GL_ARRAY_BUFFER, list.vertices().size() * sizeof(DrawList::Vertex),
                 list.vertices().data(), GL_STREAM_DRAW);
    glUniform2f(p.targetSize, static_cast<float>(target.width), static_cast<float>(target.height));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.texture, 0);
    glBindSampler(0, p.sampler);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. With the colour's factors it would be 0.25 + 0.25 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    PixelClip whole{0, 0, target.width, target.height};
    for (const DrawList::Command& c : list.commands()) {
        switch (c.kind) {
            case DrawList::Command::Kind::Shapes: {
                // A clip may reach past the target or miss it. Cutting it first, and skipping an
                // empty one, keeps negative sizes from glScissor, which refuses them.
                PixelClip clip = c.clip.Intersect(whole);
                if (clip.empty()) continue;
                glScissor(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
                Stencil(c.maskDepth);
                glBindTexture(GL_TEXTURE_2D,
                              c.texture ? gl::TextureOf(*c.texture) : device.whiteTexture());
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex),
                             static_cast<GLsizei>(c.vertexCount));
                break;
            }
            case DrawList::Command::Kind::PushMask:
                // A mask command carries no clip, so the scissor left by the last shapes is
                // widened to the whole target; otherwise it would cut the mask.
                glScissor(0, 0, target.width, target.height);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0xFF);
                // The shader still samples a texture, though no colour is written. What counts is
                // its discard: fragments outside a circle's ellipse never reach the stencil.
                glBindTexture(GL_TEXTURE_2D, device.whiteTexture());
                // Only pixels at the outer depth are raised, so overlapping shapes count once:
                // inside one mask, the first shape turns 1 into 2, and the second finds 2 and
                // fails the test.
                glStencilFunc(GL_EQUAL, c.maskDepth, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex),
                             static_cast<GLsizei>(c.vertexCount));
                // Holes lower only what this mask raised, from 2 back to 1 in that example. A hole
                // outside the shapes, or a second one over the same pixel, changes nothing.
                glStencilFunc(GL_EQUAL, c.maskDepth + 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex + c.vertexCount),
                             static_cast<GLsizei>(c.holeVertexCount));
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case DrawList::Command::Kind::PopMask:
                // The push's shapes bound every count it raised: deeper counts
                // under them go back to the mask's own depth.
                glScissor(0, 0, target.width, target.height);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0xFF);
                glBindTexture(GL_TEXTURE_2D, device.whiteTexture());
                // GL_LESS passes where the reference is below the stored count. Popping a mask of
                // depth 1 turns counts of 2 or 3 into 1 and leaves 1 as it is.
                glStencilFunc(GL_LESS, c.maskDepth, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                // The holes need no drawing here: their pixels already stand at the outer depth or
                // lie under the shapes drawn now.
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex),
                             static_cast<GLsizei>(c.vertexCount));
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
        }
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Left bound, the sampler would go on overriding the parameters of textures that later code
    // draws from this unit.
    glBindSampler(0, 0);
    // Clearing the stencil obeys the write mask, and Stencil may have left it at 0, so a later
    // clear would do nothing.
    glStencilMask(0xFF);
}

}  // namespace engine::gpu
