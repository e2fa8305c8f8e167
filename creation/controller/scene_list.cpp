/*
 * Keeps the project's scene objects in order, each made from one template and found again by its
 * object's name. AddScene and CreateScene share Make, which appends and renumbers; only AddScene
 * goes on to select. The selection is a name stored beside the vector, and RemoveSelectedScene
 * moves it on to a neighbour.
 */
#include "creation/controller/scene_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"

SceneList::SceneList(std::shared_ptr<ScenePreviewStore> previews)
    : previews_(std::move(previews)) {}

KScene* SceneList::Make(const std::string& name) {
    // Count() is the plain vector size, so entries whose scene is gone are dropped first;
    // otherwise they would use up places under the limit.
    std::erase_if(scenes_, [](const engine::Ref<KScene>& scene) { return !scene; });
    if (Count() >= SCENE_LIMIT) {
        engine::Log::Warning("The scene list is full; no scene {}", name);
        return nullptr;
    }
    engine::GameObject* object = engine::Resources::InstantiateTemplate(KSCENE_TEMPLATE);
    KScene* scene = object ? object->GetComponent<KScene>() : nullptr;
    if (!scene) {
        engine::Log::Error("The scene template {} makes no scene", KSCENE_TEMPLATE);
        if (object) engine::DestroyImmediate(object);
        return nullptr;
    }
    object->name = name;
    scene->previewStore = previews_;
    scenes_.push_back(scene);
    Renumber();
    return scene;
}

KScene* SceneList::AddScene(const std::string& name) {
    KScene* scene = Make(name);
    if (scene) SelectScene(name);
    return scene;
}

KScene* SceneList::CreateScene(const std::string& name) {
    KScene* scene = Make(name);
    if (!scene) return nullptr;
    // It stays shown while the project's actors are restored into it; the
    // default scene's selection hides the others.
    scene->LoadPreview();
    return scene;
}

bool SceneList::SelectScene(const std::string& name) {
    auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const engine::Ref<KScene>& s) {
        return s && s->gameObject()->name == name;
    });
    // The lookup comes before any switching, so an unknown name leaves the shown scenes and the
    // selection as they were.
    if (found == scenes_.end()) return false;
    for (const engine::Ref<KScene>& scene : scenes_)
        if (scene) scene->SetSceneActive(scene == *found);
    selected_ = name;
    return true;
}

std::optional<std::string> SceneList::RemoveSelectedScene() {
    // With the dead entries gone, the count below covers live scenes and the search can
    // dereference each entry without a null check.
    std::erase_if(scenes_, [](const engine::Ref<KScene>& scene) { return !scene; });
    if (Count() <= 1 || !selected_) return std::nullopt;
    auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const engine::Ref<KScene>& s) {
        return s->gameObject()->name == *selected_;
    });
    if (found == scenes_.end()) return std::nullopt;
    const size_t at = static_cast<size_t>(found - scenes_.begin());
    (*found)->Remove();
    scenes_.erase(found);
    Renumber();
    // After the erase the following scene sits at the same position, and min steps back when the
    // last one went: of three scenes, removing position 0 gives min(0, 1) = 0 and removing
    // position 2 gives min(2, 1) = 1.
    const std::string neighbour = scenes_[std::min(at, scenes_.size() - 1)]->gameObject()->name;
    SelectScene(neighbour);
    return neighbour;
}

void SceneList::Renumber() {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i]) scenes_[i]->SetIndex(static_cast<int>(i));
}
