/*
 * Registers a factory for each item that has a model, so that parts can later be instantiated by
 * path. The item table is parsed afresh here, without DressUpItemManager, and gives the type and
 * name from which both the template path and the model path are built. A model is loaded only when
 * its factory runs.
 */
#include "dressup/dress_up_templates.h"

#include "dressup/dress_up_tables.h"
#include "dressup/mesh_manager.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/model.h"
#include "stage/actor/k_actor.h"

namespace Zorvat::DressUP {

namespace {

// Drawn as the body is, so the actor's fades and greying reach its clothes.
std::shared_ptr<engine::Material> PartMaterial(const engine::Model::Part& part) {
    // Each call makes a new material, so parts do not share colour or texture settings.
    auto material = std::make_shared<engine::Material>(KActor::ACTOR_SHADER_NAME);
    material->name = part.mesh->name;
    material->SetFloat("_Saturation", 1.0f);
    material->SetFloat("_Brightness", 1.0f);
    material->SetFloat("_Contrast", 1.0f);
    material->SetColor("_Color", part.colour);
    if (part.texture) material->SetTexture("_MainTex", part.texture);
    return material;
}

engine::GameObject* MakePart(const std::string& type, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create("DressUpPart");
    if (auto model = engine::Model::Load(DRESS_UP_MODELS + type + "/" + name))
        model->Instantiate(root, PartMaterial);
    return root;  // without its model (logged by the load) it holds no mesh
}

}  // namespace

bool IsMeshType(const std::string& type) { return type != "Face" && type != "Mouth"; }

void RegisterDressUpTemplates() {
    std::vector<DressUpItem> items;
    try {
        items = dressup::ParseItemTable(dressup::TableText(DressUpItemManager::DRESS_ITEM_CONFIG));
    } catch (const std::exception& error) {
        engine::Log::Error("No dress-up part templates: {}", error.what());
        return;
    }
    for (const DressUpItem& item : items) {
        // An item without a name has no model path to build; MeshManager::ChangeMesh turns such a
        // name away too.
        if (!IsMeshType(item.type) || item.name.empty()) continue;
        // The path must be built as in MeshManager::LoadSkinnedMeshRenderer, which asks for it.
        // The factory captures copies of type and name because the items list is gone by the time
        // it runs.
        engine::Resources::RegisterTemplate(
            DRESS_UP_TEMPLATES + item.type + "/" + item.name,
            [type = item.type, name = item.name] { return MakePart(type, name); });
    }
}

}  // namespace Zorvat::DressUP
