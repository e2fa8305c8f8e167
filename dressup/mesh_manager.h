#pragma once
// Puts a dress-up part's mesh on a body. A part comes as a template,
// "Prefab/DressUp/" + type + "/" + item name, holding a skinned mesh on an
// object named as the item; its bones are found on the body by name. Each
// swap loads the template anew and keeps only what the mesh needs of it, so
// the instance goes at once.
//
// A bone the body lacks is left out of the part's bone list. The vertices it
// moved then follow its nearest kept ancestor in the template's skeleton (or
// their other bones), so the mesh stays whole instead of its joints pointing
// at the wrong bones.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Zorvat::DressUP {

inline constexpr const char* DRESS_UP_TEMPLATES = "Prefab/DressUp/";

// A part's skinned mesh as its template brings it.
struct PartMesh {
    std::shared_ptr<const engine::Mesh> mesh;
    std::vector<std::string> boneNames;  // the mesh's joints, in order
    // Per joint: the joint its bone hangs under in the template (-1: none).
    std::vector<int> boneParents;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

// The mesh and bones a part's renderer takes on a body.
struct BoundMesh {
    std::shared_ptr<const engine::Mesh> mesh;  // the source's, or a copy without the lost joints
    std::vector<engine::GameObject*> bones;
    int dropped = 0;  // joints the body has no bone for
};

// Each joint of source bound to the first object of body named like its
// bone. Empty bones when the body has none of them.
BoundMesh BindToBody(const PartMesh& source, const std::vector<engine::GameObject*>& body);

class MeshManager {
  public:
    // children: every object of the body, the body first, inactive ones included.
    explicit MeshManager(std::vector<engine::Ref<engine::GameObject>> children);

    // The skinned meshes of the template loaded last, by their objects' names.
    std::map<std::string, PartMesh> skinnedMeshes;
    std::vector<engine::Ref<engine::GameObject>> children;

    // Puts the item's mesh on part. An empty item name changes nothing; a
    // template that is missing, lacks the item's mesh or shares no bone with
    // the body is logged and the part keeps its mesh. False then.
    bool ChangeMesh(engine::SkinnedMeshRenderer& part, const std::string& type,
                    const std::string& itemName);
    // Fills skinnedMeshes from the template; false (logged) when there is none.
    bool LoadSkinnedMeshRenderer(const std::string& type, const std::string& resName);
};

// Every object under root, root first, depth first, inactive ones included.
std::vector<engine::Ref<engine::GameObject>> AllObjects(engine::GameObject& root);

}  // namespace Zorvat::DressUP
