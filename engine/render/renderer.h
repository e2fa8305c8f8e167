#pragma once
// Renderers: what an object shows. Each draws a mesh (from a model) or else
// one primitive shape of a size, in a colour, and carries materials whose
// properties the app animates.
//
// sharedMaterials may be shared between renderers (a template's copies share
// them); material()/materials() give this renderer its own copies on first
// use, so later changes touch it alone.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/rect.h"

namespace engine {

enum class PrimitiveShape {
    Box,    // size in x, y and z
    Plane,  // size.x by size.z, flat in the object's XZ plane
    Quad,   // size.x by size.y, flat in the object's XY plane
};

class Renderer : public Component {
  public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};  // of the shape, in the object's space
    glm::vec4 baseColor{1.0f};
    // The part of a texture the shape's corners reach before the material
    // places it (a face's mesh spans one cell of its atlas).
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    // Drawn instead of the shape when set (size and center then do nothing).
    std::shared_ptr<const Mesh> mesh;

    std::vector<std::shared_ptr<Material>> sharedMaterials;

    Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material (none: a new one).
    Material* material();
    std::vector<Material*> materials();

    // The colour drawn: baseColor tinted by the first material's "_Color".
    glm::vec4 displayColor() const;
    // The shape's box in the object's space, and around it in the world.
    Bounds localBounds() const;
    Bounds bounds() const;

  private:
    // Copies made by Instantiate share the materials until they ask for their own.
    struct NotCopied {
        bool value = false;
        NotCopied() = default;
        NotCopied(const NotCopied&) {}
        NotCopied& operator=(const NotCopied&) { return *this; }
    };
    NotCopied ownsMaterials_;
};

class MeshRenderer : public Renderer {};

// A mesh deformed by bones: the objects of its skin's joints, in the mesh's
// joint order. Its vertices then follow the bones wherever they are (its own
// object's place does not move them).
class SkinnedMeshRenderer : public Renderer {
  public:
    std::string meshName;  // the mesh it deforms; swapped by dressing up
    std::vector<Ref<GameObject>> bones;

    // Each joint's matrix from the mesh's rest space into the world now;
    // false when the mesh is not skinned or a bone is gone.
    bool JointMatrices(std::vector<glm::mat4>& out) const;

  protected:
    void OnInstantiated(const InstantiateMap& map) override;
};

}  // namespace engine
