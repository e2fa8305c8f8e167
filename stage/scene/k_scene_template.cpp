/*
 * Assembles a scene object from the ground and sky templates and an empty pool, and registers that
 * builder under KSCENE_TEMPLATE. A part that cannot be made is logged and left out; the scene is
 * still returned.
 */
#include "stage/scene/k_scene_template.h"

#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "stage/scene/k_scene.h"

namespace {

engine::GameObject* Part(const char* templatePath, engine::GameObject* scene) {
    engine::GameObject* part =
        engine::Resources::InstantiateTemplate(templatePath, &scene->transform());
    if (!part) engine::Log::Error("The scene template has no {}", templatePath);
    return part;
}

// Built inactive, so that the scene wakes with its parts in place.
engine::GameObject* MakeScene() {
    engine::GameObject* root = engine::GameObject::Create("KScene");
    root->SetActive(false);
    Part(TERRAIN_TEMPLATE, root);
    Part(SKY_TEMPLATE, root);
    engine::GameObject* pool = engine::GameObject::Create("KActorPool");
    pool->transform().SetParent(&root->transform(), false);
    // Added after the parts, because KScene::Awake searches the children for its ground and sky.
    root->AddComponent<KScene>()->kActorPool = pool;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterSceneTemplate() { engine::Resources::RegisterTemplate(KSCENE_TEMPLATE, MakeScene); }
