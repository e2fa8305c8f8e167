#pragma once
// A triangle mesh as a model file brings it: vertices with where they sample
// and, when skinned, the four joints that move each one and their weights;
// triangles as indices. A skinned mesh's joints are places in its skin's
// list, whose bind poses (inverse bind matrices) it carries.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/gpu_slot.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    std::array<float, 4> joints{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 weights{0.0f};
};

struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // One per joint of the skin: from the mesh's space into the joint's at rest.
    std::vector<glm::mat4> bindPoses;
    Bounds bounds;  // of the vertices as they rest
    // Drawn from behind too; a model's material is not unless it says so, and
    // the faces turned away are dropped before they cost any drawing.
    bool doubleSided = true;

    bool skinned() const { return !bindPoses.empty(); }
    // The renderer's copy of the buffers.
    mutable GpuSlot gpu;
};

}  // namespace engine
