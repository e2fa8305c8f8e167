/*
 * Loads a part's template, copies out what its skinned meshes need and binds the chosen one to the
 * bones of a body by name. ChangeMesh drives the path: LoadSkinnedMeshRenderer fills skinnedMeshes
 * through ReadPart, BindToBody matches the bones, and only then is the target renderer written. If
 * the body lacks some bones, Heirs and Renumbered produce a copy of the mesh whose joint numbers
 * fit the shorter bone list. Joint numbers are positions in that list, so mesh and bones must come
 * from the same binding.
 */
#include "dressup/mesh_manager.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/files/resources.h"

namespace Zorvat::DressUP {

namespace {

// The joint each lost joint's vertices go to: its nearest kept ancestor, or -1.
std::vector<int> Heirs(const PartMesh& source, const std::vector<int>& kept) {
    // kept holds each joint's new number, or -1 when it is lost. With parents {-1, 0, 1} and kept
    // {-1, 0, -1}, joint 0 has no ancestor, joint 1 keeps itself and joint 2 climbs to joint 1,
    // which gives {-1, 0, 0}.
    std::vector<int> heirs(kept.size(), -1);
    for (size_t joint = 0; joint < kept.size(); ++joint) {
        int at = static_cast<int>(joint);
        // A parent chain is at most as long as the joints; a cycle in a damaged
        // table ends there.
        for (size_t steps = 0; at >= 0 && kept[at] < 0 && steps < kept.size(); ++steps)
            at = at < static_cast<int>(source.boneParents.size()) ? source.boneParents[at] : -1;
        // A walk that ran round a cycle ends on a lost joint, whose kept value is -1, so it too
        // yields no heir.
        heirs[joint] = at >= 0 ? kept[at] : -1;
    }
    return heirs;
}

// The mesh with its joints renumbered to heirs and its bind poses of the kept joints.
std::shared_ptr<const engine::Mesh> Renumbered(const engine::Mesh& source,
                                               const std::vector<int>& kept,
                                               const std::vector<int>& heirs, size_t keptCount) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = source.name;
    mesh->indices = source.indices;
    mesh->bounds = source.bounds;
    // Bind poses follow the new numbering, one per kept joint. The source must have a pose for
    // each joint that is kept.
    mesh->bindPoses.resize(keptCount);
    for (size_t joint = 0; joint < kept.size(); ++joint)
        if (kept[joint] >= 0) mesh->bindPoses[kept[joint]] = source.bindPoses[joint];
    mesh->vertices.reserve(source.vertices.size());
    // The vertex is taken by value: its other attributes carry over as they are, and only joints
    // and weights are rewritten.
    for (engine::MeshVertex vertex : source.vertices) {
        // Weights are summed per new joint because several old joints can share an heir: 0.6 on a
        // kept joint and 0.4 on its lost child become 1.0 on the kept one.
        std::vector<float> weights(keptCount, 0.0f);
        for (int k = 0; k < 4; ++k) {
            const int joint = static_cast<int>(vertex.joints[k]);
            if (vertex.weights[k] <= 0.0f || joint < 0 || joint >= static_cast<int>(heirs.size()))
                continue;
            if (heirs[joint] >= 0) weights[heirs[joint]] += vertex.weights[k];
        }
        // The four heaviest, weighing one together.
        std::vector<int> order(keptCount);
        for (size_t i = 0; i < keptCount; ++i) order[i] = static_cast<int>(i);
        // Being stable, the sort leaves joints of equal weight in ascending number, so ties
        // resolve the same way each time.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return weights[a] > weights[b]; });
        float total = 0.0f;
        for (size_t k = 0; k < 4 && k < keptCount; ++k) total += weights[order[k]];
        vertex.joints = {0.0f, 0.0f, 0.0f, 0.0f};
        vertex.weights = glm::vec4(0.0f);
        if (total <= 0.0f) {
            // Joint 0 exists here because BindToBody returns before renumbering when no bone was
            // matched.
            vertex.weights[0] = 1.0f;  // moved by no kept joint: it rides on the first
        } else {
            for (size_t k = 0; k < 4 && k < keptCount; ++k) {
                vertex.joints[k] = static_cast<float>(order[k]);
                // Dividing by the total makes up for weight that had no heir: 0.5 and 0.25 left of
                // a full 1.0 become about 0.67 and 0.33. With fewer than four kept joints the
                // remaining slots stay at weight 0.
                vertex.weights[k] = weights[order[k]] / total;
            }
        }
        mesh->vertices.push_back(vertex);
    }
    return mesh;
}

// The joint above bone in the template: the first ancestor named like a joint.
int ParentJoint(engine::GameObject& bone, const std::vector<std::string>& names) {
    // Objects between two joints that are not joints themselves are passed over, so the result is
    // the nearest joint, not necessarily the direct parent.
    for (engine::Transform* up = bone.transform().parent(); up; up = up->parent()) {
        auto found = std::find(names.begin(), names.end(), up->gameObject()->name);
        if (found != names.end()) return static_cast<int>(found - names.begin());
    }
    return -1;
}

PartMesh ReadPart(const engine::SkinnedMeshRenderer& renderer) {
    PartMesh part;
    part.mesh = renderer.mesh;
    part.materials = renderer.sharedMaterials;
    // A missing bone still takes a place, with an empty name, so that positions in boneNames stay
    // equal to joint numbers.
    for (const auto& bone : renderer.bones) part.boneNames.push_back(bone ? bone->name : "");
    // Needs a second pass: a parent may stand later in the list than its child, so all names must
    // be known first.
    for (const auto& bone : renderer.bones)
        part.boneParents.push_back(bone ? ParentJoint(*bone, part.boneNames) : -1);
    return part;
}

}  // namespace

BoundMesh BindToBody(const PartMesh& source, const std::vector<engine::GameObject*>& body) {
    BoundMesh bound;
    // New numbers are given in the order in which bones are found. Joints hips, tail, head on a
    // body without tail give kept {0, -1, 1}, two bones and dropped 1.
    std::vector<int> kept(source.boneNames.size(), -1);
    for (size_t joint = 0; joint < source.boneNames.size(); ++joint) {
        auto found = std::find_if(body.begin(), body.end(), [&](engine::GameObject* object) {
            return object && object->name == source.boneNames[joint];
        });
        if (found == body.end()) {
            ++bound.dropped;
            continue;
        }
        kept[joint] = static_cast<int>(bound.bones.size());
        bound.bones.push_back(*found);
    }
    // Leaves bound.mesh null, which ChangeMesh takes as a failure.
    if (bound.bones.empty() || !source.mesh) return bound;
    // With nothing dropped the new numbers equal the old ones, so the source mesh is shared
    // instead of copied.
    bound.mesh = bound.dropped == 0 || !source.mesh->skinned()
                     ? source.mesh
                     : Renumbered(*source.mesh, kept, Heirs(source, kept), bound.bones.size());
    return bound;
}

// ChangeMesh looks for bones only in this list, and no method here adds to it, so objects that
// join the body later are not found.
MeshManager::MeshManager(std::vector<engine::Ref<engine::GameObject>> children)
    : children(std::move(children)) {}

bool MeshManager::LoadSkinnedMeshRenderer(const std::string& type, const std::string& resName) {
    // Cleared first, so a failed load leaves the map empty rather than holding the previous part's
    // meshes.
    skinnedMeshes.clear();
    const std::string path = DRESS_UP_TEMPLATES + type + "/" + resName;
    engine::GameObject* instance = engine::Resources::InstantiateTemplate(path);
    if (!instance) {
        engine::Log::Error("The dress-up part {} has no template", path);
        return false;
    }
    instance->transform().SetLocalPosition(glm::vec3(0.0f));
    // When two objects share a name, try_emplace keeps the first. Names and parents are read now,
    // while the instance's hierarchy still exists.
    for (auto* renderer : instance->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        skinnedMeshes.try_emplace(renderer->gameObject()->name, ReadPart(*renderer));
    engine::DestroyImmediate(instance);
    engine::Resources::UnloadUnusedAssets();
    return true;
}

bool MeshManager::ChangeMesh(engine::SkinnedMeshRenderer& part, const std::string& type,
                             const std::string& itemName) {
    if (itemName.empty()) return false;
    if (!LoadSkinnedMeshRenderer(type, itemName)) return false;
    auto source = skinnedMeshes.find(itemName);
    if (source == skinnedMeshes.end() || !source->second.mesh) {
        engine::Log::Error("The dress-up part {}/{} has no mesh named {}", type, itemName,
                           itemName);
        return false;
    }
    // A reference may give null; the entry is passed on as it is and BindToBody skips it.
    std::vector<engine::GameObject*> body;
    for (const auto& child : children) body.push_back(child.get());
    BoundMesh bound = BindToBody(source->second, body);
    if (!bound.mesh) {
        engine::Log::Error("The dress-up part {}/{} has no bone on this body", type, itemName);
        return false;
    }
    // Every failure has returned by now, so the renderer changes as a whole or not at all. The
    // mesh's joint numbers index the bones assigned here.
    part.mesh = bound.mesh;
    part.meshName = itemName;
    part.bones.assign(bound.bones.begin(), bound.bones.end());
    part.sharedMaterials = source->second.materials;
    return true;
}

std::vector<engine::Ref<engine::GameObject>> AllObjects(engine::GameObject& root) {
    std::vector<engine::Ref<engine::GameObject>> out;
    // A std::function, so that the lambda can call itself by name. A root with children a and b,
    // where a holds c, gives root, a, c, b; among objects of the same name, BindToBody takes the
    // one that comes first in such a list.
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
        out.emplace_back(&object);
        for (int i = 0; i < object.transform().childCount(); ++i)
            walk(*object.transform().GetChild(i)->gameObject());
    };
    walk(root);
    return out;
}

}  // namespace Zorvat::DressUP
