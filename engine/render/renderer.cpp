/*
 * Answers what a renderer draws and where: its materials, tint, box and, when skinned, joint
 * matrices. Reading through sharedMaterial() leaves sharing alone, while materials() swaps the
 * entries for private copies and notes that in ownsMaterials_. SetSharedMaterial() clears the
 * note, so the next materials() call copies again.
 */
#include "engine/render/renderer.h"

namespace engine {

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    ownsMaterials_.value = false;
}

std::vector<Material*> Renderer::materials() {
    if (!ownsMaterials_.value) {
        // A null entry becomes a default Material, so this pass leaves no null behind.
        for (auto& m : sharedMaterials)
            m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
        ownsMaterials_.value = true;
    }
    std::vector<Material*> out;
    for (auto& m : sharedMaterials) out.push_back(m.get());
    return out;
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    return materials().front();
}

glm::vec4 Renderer::displayColor() const {
    auto* m = sharedMaterial();
    return m && m->HasProperty("_Color") ? baseColor * m->GetColor("_Color") : baseColor;
}

Bounds Renderer::localBounds() const {
    if (mesh) return mesh->bounds;
    switch (shape) {
        case PrimitiveShape::Plane:
            // The flat axis gets no thickness: size (2, 3, 4) gives a box of 2 by 0 by 4.
            return {center, {size.x, 0.0f, size.z}};
        case PrimitiveShape::Quad:
            return {center, {size.x, size.y, 0.0f}};
        case PrimitiveShape::Box:
            break;
    }
    return {center, size};
}

Bounds Renderer::bounds() const {
    return localBounds().Transformed(transform().localToWorldMatrix());
}

bool SkinnedMeshRenderer::JointMatrices(std::vector<glm::mat4>& out) const {
    // Equal counts keep bindPoses[i] in range below.
    if (!mesh || !mesh->skinned() || bones.size() != mesh->bindPoses.size()) return false;
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        GameObject* bone = bones[i].get();
        // By now out is resized and perhaps partly filled, so its contents count only after true.
        if (!bone) return false;
        out[i] = bone->transform().localToWorldMatrix() * mesh->bindPoses[i];
    }
    return true;
}

void SkinnedMeshRenderer::OnInstantiated(const InstantiateMap& map) {
    for (auto& bone : bones) bone = map.Remap(bone);
}

}  // namespace engine
