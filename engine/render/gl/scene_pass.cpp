// The stage's pictures: every renderer a camera sees, as its shape with its
// material, through the one unlit shader. Textures are placed by the
// material's offset and tiling; "_Color" tints; "_Brightness", "_Saturation"
// and "_Contrast" adjust the colour; a cutout shader drops what its alpha
// test refuses, a transparent one blends after the solid shapes, farthest
// first. Both faces of every shape are drawn, and of a mesh that is double
// sided; of another mesh only its front faces (counter-clockwise seen from
// outside in the model's own right-handed space). A renderer with a mesh draws the mesh; a skinned
// one moves each vertex by its joints' matrices (up to MAX_JOINTS), which already place it in the
// world.
#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/shader.h"
#include "engine/render/gl/targets.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace engine::gpu {

namespace {

// A skinned vertex is moved by the weighted sum of four joint matrices before uMvp, which then
// holds only the camera's part. uJoints has room for 64 matrices, so the joint numbers of a vertex
// must be in 0..63.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
uniform mat4 uMvp;
uniform vec4 uUv;  // scale, offset
uniform bool uSkinned;
uniform mat4 uJoints[64];
out vec2 vUv;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    if (uSkinned) {
        mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                    aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
        p = skin * p;
    }
    gl_Position = uMvp * p;
    vUv = aUv * uUv.xy + uUv.zw;
}
)";

// The alpha test reads the tinted alpha, so fading a cutout shape also makes it lose pixels. A
// saturation of 0 leaves grey and 1 changes nothing. Contrast moves each channel away from 0.5:
// 0.7 at a contrast of 2 becomes 0.5 + 0.2 * 2 = 0.9. Values may pass 1 on the way and are clamped
// only at the end.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uAdjust;  // brightness, saturation, contrast
uniform float uCutoff;  // below 0: no alpha test
out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vUv) * uTint;
    if (c.a < uCutoff) discard;
    vec3 rgb = c.rgb * uAdjust.x;
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(vec3(grey), rgb, uAdjust.y);
    rgb = mix(vec3(0.5), rgb, uAdjust.z);
    fragColour = vec4(clamp(rgb, 0.0, 1.0), c.a);
}
)";

// Must equal the length of uJoints in the vertex shader; change the two together.
constexpr int MAX_JOINTS = 64;

// Tightly packed as five floats: MakeFor gives the layout as three floats of position, then two of
// UV starting after 3 * sizeof(float) bytes.
struct Vertex {
    float x, y, z, u, v;
};

// A mesh's buffers in the current context.
struct MeshCopy : GpuSlot::Resource {
    // Each Name queues its own deletion when the copy is destroyed, so a mesh may go on a thread
    // that has no context.
    gl::Name vao, vbo, ibo;
    GLsizei count = 0;
    MeshCopy(GLuint a, GLuint v, GLuint i, uint64_t generation)
        : vao(gl::Device::Kind::VertexArray, a, generation),
          vbo(gl::Device::Kind::Buffer, v, generation),
          ibo(gl::Device::Kind::Buffer, i, generation) {}
};

// Binds the mesh's vertex array, uploading it on first use in this context.
GLsizei BindMesh(const Mesh& mesh, gl::Device& device) {
    // The cast gives null when the slot is empty or holds another kind of resource. A copy of an
    // older generation is not used either, and both cases fall through to a new upload.
    auto* copy = dynamic_cast<MeshCopy*>(mesh.gpu.get());
    if (copy && copy->vao.generation() == device.generation()) {
        glBindVertexArray(copy->vao.get());
        return copy->count;
    }
    GLuint names[3];
    glGenVertexArrays(1, &names[0]);
    glGenBuffers(2, &names[1]);
    // From here the copy owns the three names and will release them under this generation.
    auto made = std::make_unique<MeshCopy>(names[0], names[1], names[2], device.generation());
    made->count = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(names[0]);
    glBindBuffer(GL_ARRAY_BUFFER, names[1]);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer's binding is stored in the vertex array bound above, so binding that array
    // alone is enough on later draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 2, offsetof(MeshVertex, uv));
    attribute(2, 4, offsetof(MeshVertex, joints));
    attribute(3, 4, offsetof(MeshVertex, weights));
    // Read before the move below, which leaves made empty.
    GLsizei count = made->count;
    mesh.gpu.reset(std::move(made));
    return count;
}

// Unit shapes about the origin: the box's six faces, then the plane (XZ), then the quad (XY).
struct Meshes {
    // Index of the first vertex of each shape in the shared array: the box takes 36 vertices from
    // 0, the plane 6 from 36 and the quad 6 from 42.
    GLint boxFirst = 0, planeFirst = 0, quadFirst = 0;
    std::vector<Vertex> vertices;

    Meshes() {
        // Adds one parallelogram as two triangles, from a corner o and its edges u and v; the
        // texture's U runs along u and its V along v. The corners go counter-clockwise seen from
        // the side u x v points to: for the front face, (1,0,0) x (0,1,0) = (0,0,1), which is
        // outward.
        auto face = [&](glm::vec3 o, glm::vec3 u, glm::vec3 v) {
            glm::vec3 p[4] = {o, o + u, o + u + v, o + v};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                vertices.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1]});
        };
        boxFirst = 0;
        face({-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 1, 0});   // front (+Z)
        face({0.5f, -0.5f, -0.5f}, {-1, 0, 0}, {0, 1, 0});  // back
        face({-0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0});  // left
        face({0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0});   // right
        face({-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1});   // top
        face({-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1});  // bottom
        planeFirst = static_cast<GLint>(vertices.size());
        face({-0.5f, 0.0f, -0.5f}, {1, 0, 0}, {0, 0, 1});
        quadFirst = static_cast<GLint>(vertices.size());
        face({-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0});
    }
};

// The GL names are rebuilt for each context, while meshes stays in memory and is uploaded again.
// jointMatrices is scratch space, kept so that skinned meshes do not allocate a new vector at
// every draw.
struct ScenePipeline {
    uint64_t generation = 0;
    GLuint program = 0, vao = 0, vbo = 0, sampler = 0;
    GLint mvp = -1, uv = -1, tint = -1, adjust = -1, cutoff = -1, texture = -1;
    GLint skinned = -1, joints = -1;
    std::vector<glm::mat4> jointMatrices;
    Meshes meshes;

    void MakeFor(gl::Device& device) {
        if (generation == device.generation()) return;
        generation = device.generation();
        program = gl::BuildProgram(kVertex, kFragment);
        mvp = glGetUniformLocation(program, "uMvp");
        uv = glGetUniformLocation(program, "uUv");
        tint = glGetUniformLocation(program, "uTint");
        adjust = glGetUniformLocation(program, "uAdjust");
        cutoff = glGetUniformLocation(program, "uCutoff");
        texture = glGetUniformLocation(program, "uTexture");
        skinned = glGetUniformLocation(program, "uSkinned");
        joints = glGetUniformLocation(program, "uJoints");
        // This vertex array serves the box, plane and quad. Joints and weights stay disabled in
        // it, which is fine only while uSkinned is 0, as the shader then does not use them.
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, meshes.vertices.size() * sizeof(Vertex),
                     meshes.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        // Stage textures tile (offsets run past the edge) and are smoothed.
        glGenSamplers(1, &sampler);
        // With repeat, a U of 1.25 samples the texture at 0.25.
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
};

ScenePipeline& Pipeline() {
    static ScenePipeline pipeline;
    return pipeline;
}

// Case matters, and the part may stand anywhere: a shader named "Transparent Cutout" contains both
// words tested in this pass.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// One renderer to draw in this frame. The pointer is borrowed and the entry does not outlive the
// DrawScene call.
struct Drawn {
    const Renderer* renderer;
    glm::mat4 model;
    float distance;  // from the camera, for transparent shapes
    bool transparent;
};

// Scales the unit shape, shifts it to the renderer's centre, then applies the transform. For a box
// with size.x = 4 and center.x = 1, the side at 0.5 lands at 0.5 * 4 + 1 = 3 in local space. A
// mesh has its own dimensions, so size and centre do not apply to it.
glm::mat4 ShapeMatrix(const Renderer& r) {
    if (r.mesh) return r.transform().localToWorldMatrix();
    glm::vec3 size = r.size;
    // The plane's vertices all have y = 0, so this factor moves none of them; 1 keeps a zero in
    // size from making the matrix singular. The same holds for z on the quad.
    if (r.shape == PrimitiveShape::Plane) size.y = 1.0f;
    if (r.shape == PrimitiveShape::Quad) size.z = 1.0f;
    glm::mat4 m(1.0f);
    // glm indexes columns first, so m[3] below is the translation.
    m[0][0] = size.x, m[1][1] = size.y, m[2][2] = size.z;
    m[3] = glm::vec4(r.center, 1.0f);
    return r.transform().localToWorldMatrix() * m;
}

// Expects DrawOne to have set the material's uniforms and texture and the mvp with the model
// matrix. It changes the vertex array, the culling and uSkinned, and puts all three back for the
// next shape.
void DrawMesh(ScenePipeline& p, gl::Device& device, const glm::mat4& viewProjection,
              const Drawn& d) {
    const Mesh& mesh = *d.renderer->mesh;
    auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(d.renderer);
    // The order matters: JointMatrices fills the scratch vector only if the mesh fits the shader's
    // array. With more than 64 bind poses, or when JointMatrices returns false, the mesh is drawn
    // unskinned, placed by its model matrix.
    bool skinned =
        skin && mesh.bindPoses.size() <= MAX_JOINTS && skin->JointMatrices(p.jointMatrices);
    if (skinned) {
        // Replaces the matrix DrawOne set: including the model matrix here would apply the
        // placement twice.
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(p.joints, static_cast<GLsizei>(p.jointMatrices.size()), GL_FALSE,
                           glm::value_ptr(p.jointMatrices.front()));
        glUniform1i(p.skinned, 1);
    }
    GLsizei count = BindMesh(mesh, device);
    // DrawScene turns culling off for everything else, so it is on just for this call.
    if (!mesh.doubleSided) glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    if (!mesh.doubleSided) glDisable(GL_CULL_FACE);
    // A uniform keeps its value between draws, so without this the next box would be moved by
    // joints it does not have.
    if (skinned) glUniform1i(p.skinned, 0);
    // BindMesh left the mesh's own array bound, while the shapes in DrawOne draw from this one.
    glBindVertexArray(p.vao);
}

// Sets every uniform anew for each renderer, so nothing of the previous material carries over.
// Without a material the shape gets its display colour, the white texture and neutral adjustments.
void DrawOne(ScenePipeline& p, gl::Device& device, const glm::mat4& viewProjection,
             const Drawn& d) {
    const Renderer& r = *d.renderer;
    const Material* m = r.sharedMaterial();
    glm::mat4 mvp = viewProjection * d.model;
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glm::vec4 tint = r.displayColor();
    glm::vec3 adjust(1.0f);
    // An alpha is never below -1, so this turns the alpha test off; only a cutout shader raises
    // it, to 0.5 when it has no "_Cutoff".
    float cutoff = -1.0f;
    GLuint texture = device.whiteTexture();
    glm::vec2 scale(1.0f), offset(0.0f);
    if (m) {
        if (m->HasProperty("_Brightness")) adjust.x = m->GetFloat("_Brightness");
        if (m->HasProperty("_Saturation")) adjust.y = m->GetFloat("_Saturation");
        if (m->HasProperty("_Contrast")) adjust.z = m->GetFloat("_Contrast");
        if (Contains(m->shaderName, "Cutout"))
            cutoff = m->HasProperty("_Cutoff") ? m->GetFloat("_Cutoff") : 0.5f;
        if (auto t = m->GetTexture("_MainTex")) {
            texture = gl::TextureOf(*t);
            scale = m->GetTextureScale("_MainTex");
            offset = m->GetTextureOffset("_MainTex");
        }
    }
    // The shape's own UVs span r.uv; the material places the texture over them.
    glm::vec2 uvScale = glm::vec2(r.uv.width, r.uv.height) * scale;
    // Both placements fold into one scale and offset. With uv.x = 0.5, uv.width = 0.5, a tiling of
    // 2 and an offset of 0.1, the scale is 1 and the offset 1.1, so U = 1 gives 2.1, the same as
    // (0.5 + 0.5) * 2 + 0.1.
    glm::vec2 uvOffset = glm::vec2(r.uv.x, r.uv.y) * scale + offset;
    glUniform4f(p.uv, uvScale.x, uvScale.y, uvOffset.x, uvOffset.y);
    glUniform4fv(p.tint, 1, glm::value_ptr(tint));
    glUniform3fv(p.adjust, 1, glm::value_ptr(adjust));
    glUniform1f(p.cutoff, cutoff);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (r.mesh) {
        DrawMesh(p, device, viewProjection, d);
        return;
    }
    switch (r.shape) {
        case PrimitiveShape::Box:
            // Six faces of two triangles each: 6 * 6 = 36 vertices.
            glDrawArrays(GL_TRIANGLES, p.meshes.boxFirst, 36);
            break;
        case PrimitiveShape::Plane:
            glDrawArrays(GL_TRIANGLES, p.meshes.planeFirst, 6);
            break;
        case PrimitiveShape::Quad:
            glDrawArrays(GL_TRIANGLES, p.meshes.quadFirst, 6);
            break;
    }
}

}  // namespace

// Gathers and sorts the visible renderers first, then sets the GL state this pass depends on and
// draws them in that order. The state is set in full because other passes leave theirs behind,
// such as disabled depth testing.
void DrawScene(const Camera& camera, const RenderTarget& target) {
    std::vector<Drawn> drawn;
    glm::vec3 eye = camera.transform().position();
    for (Renderer* renderer : GameObject::FindObjectsOfType<Renderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        // Each layer is one bit of the mask: layer 5 is drawn when bit 32 is set.
        if (!(camera.cullingMask & (1 << renderer->gameObject()->layer))) continue;
        const Material* m = renderer->sharedMaterial();
        // A name with both words counts as solid, so such a shape writes depth and needs no
        // sorting.
        bool transparent =
            m && Contains(m->shaderName, "Transparent") && !Contains(m->shaderName, "Cutout");
        glm::mat4 model = ShapeMatrix(*renderer);
        // The distance runs to the translation of the matrix: the shape's centre, or a mesh's own
        // origin. Large or crossing transparent shapes are therefore ordered by that one point.
        drawn.push_back({renderer, model, glm::length(glm::vec3(model[3]) - eye), transparent});
    }
    // Solid shapes first in any order (the depth test sorts them), then the
    // transparent ones from the farthest.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        // Two solid shapes compare as equal, as do transparent ones at the same distance, and the
        // stable sort leaves those in the order they were found.
        if (a.transparent != b.transparent) return !a.transparent;
        return a.transparent && a.distance > b.distance;
    });

    gl::Device& device = gl::Device::Get();
    ScenePipeline& p = Pipeline();
    p.MakeFor(device);
    gl::BindTarget(target);
    Rect pixels = camera.pixelRect();
    // Adding 0.5 before the cast rounds to the nearest pixel, where the cast alone would cut 99.6
    // down to 99.
    glViewport(static_cast<GLint>(pixels.x + 0.5f), static_cast<GLint>(pixels.y + 0.5f),
               static_cast<GLsizei>(pixels.width + 0.5f),
               static_cast<GLsizei>(pixels.height + 0.5f));
    // Leaves only after the target is bound and the viewport set, so both happen even when the
    // camera sees nothing.
    if (drawn.empty()) return;
    glUseProgram(p.program);
    glBindVertexArray(p.vao);
    glUniform1i(p.skinned, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.texture, 0);
    glBindSampler(0, p.sampler);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The stage's world is left-handed and a model's right-handed, as glTF
    // has it: the camera's mirror turns a model's front faces clockwise.
    bool mirrored = glm::determinant(glm::mat3(camera.worldToCameraMatrix())) < 0.0f;
    // A mirroring view matrix has a negative determinant and reverses the winding on screen.
    // Without this switch, culling would remove the front faces of single-sided meshes and show
    // their backs.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The switch to blending happens once and is never undone in the loop; this holds because the
    // sort puts no solid shape after a transparent one.
    bool blending = false;
    for (const Drawn& d : drawn) {
        if (d.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            // Transparent shapes are still tested against the solid ones but write no depth, so
            // one of them cannot hide another drawn later.
            glDepthMask(GL_FALSE);
        }
        DrawOne(p, device, viewProjection, d);
    }
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask; left off, a later clear would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindSampler(0, 0);
}

}  // namespace engine::gpu
