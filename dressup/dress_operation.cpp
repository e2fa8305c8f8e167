/*
 * Keeps one child object per item type under a body and decides which are shown. The constructor
 * prepares the parts from the item table's types. DressUpWithId turns an id into an item, records
 * it and lets MeshManager fill the part's renderer, while DefaultDress takes the choice back.
 * partDic and selectDress are both keyed by item type.
 */
#include "dressup/dress_operation.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace Zorvat::DressUP {

DressOperation::DressOperation(MeshManager& meshManager, engine::GameObject& parent,
                               const DressUpItemManager& items)
    : meshManager(meshManager), parent(&parent), items_(items) {
    CreatePart(items.GetAllItemType());
}

void DressOperation::CreatePart(const std::vector<std::string>& types) {
    engine::GameObject* body = parent.get();
    if (!body) return;
    for (const std::string& type : types) {
        const std::string name = PART_PREFIX + type;
        engine::GameObject* part = nullptr;
        // Stops at the first direct child of that name, so a second run reuses the part instead of
        // adding another: type "hair" looks for "kid_hair".
        for (int i = 0; i < body->transform().childCount() && !part; ++i) {
            engine::GameObject* child = body->transform().GetChild(i)->gameObject();
            if (child->name == name) part = child;
        }
        if (!part) {
            part = engine::GameObject::Create(name);
            // Until it takes a mesh it draws nothing (not the renderer's box).
            part->AddComponent<engine::SkinnedMeshRenderer>()->size = glm::vec3(0.0f);
            part->transform().SetParent(&body->transform(), false);
            part->SetActive(false);  // wears nothing yet
        }
        // A part already on the body may come without a renderer, and DressUpWithId dereferences
        // the one it finds untested.
        if (!part->GetComponent<engine::SkinnedMeshRenderer>())
            part->AddComponent<engine::SkinnedMeshRenderer>()->size = glm::vec3(0.0f);
        part->layer = DRESS_BODY_LAYER;
        partDic[type] = part;
    }
}

bool DressOperation::DressUpWithId(const std::string& id) {
    const DressUpItem& item = items_.GetItemInfo(id);
    auto part = partDic.find(item.type);
    if (part == partDic.end() || !part->second) {
        engine::Log::Error("The body has no part for {} ({})", id, item.type);
        return false;
    }
    selectDress[item.type] = id;
    part->second->SetActive(true);
    auto* renderer = part->second->GetComponent<engine::SkinnedMeshRenderer>();
    return meshManager.ChangeMesh(*renderer, item.type, item.name);
}

void DressOperation::DefaultDress(const std::string& part) {
    auto found = partDic.find(part);
    // A type without a part is no error: nothing is hidden, and the erase does nothing when there
    // is no entry.
    if (found != partDic.end() && found->second) found->second->SetActive(false);
    selectDress.erase(part);
}

std::string DressOperation::GetCurrent(const std::string& part) const {
    auto found = selectDress.find(part);
    return found == selectDress.end() ? std::string() : found->second;
}

}  // namespace Zorvat::DressUP
