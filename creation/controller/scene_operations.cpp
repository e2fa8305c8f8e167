/*
 * Keeps three things in step: the scene list, the controller's allKScenes map keyed by the same
 * names, and the controller's current scene. When a scene is added or removed the list goes first,
 * as it can refuse, and the map and the current scene follow. Shown comes after the switch because
 * it reads the current scene. During a load CreateScene only registers scenes, and SetDefaultScene
 * then makes one of them current.
 */
#include "creation/controller/scene_operations.h"

#include "creation/controller/visit_context.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"

namespace {

// The scene number shown and the actors walking on the shown scene's ground.
void Shown(VisitContext& visit) {
    KScene* scene = visit.scene();
    if (!scene) return;
    visit.screen().ShowSceneNumber(scene->GetIndex());
    if (KTerrain* ground = scene->GetTerrainController()) ground->BuildWalkableMesh();
}

}  // namespace

void SceneOperations::AddScene() {
    // Held now because SetCurrentScene below replaces it. Without a previous scene nothing is
    // copied and the new one stays as the template made it.
    KScene* previous = visit_.scene();
    KScene* scene = visit_.sceneList().AddScene(engine::NewGuid());
    if (!scene) return;
    visit_.actors.SaveCurrentKActorsBlockData();
    if (previous) {
        scene->CopySkyAndTerrain(*previous);
        // While the previous scene is still current, so that the copy of its
        // current actor becomes the new scene's.
        if (!previous->GetAllKActor().empty() && previous->GetKActorPool())
            scene->CopyKActors(*previous->GetKActorPool());
        scene->SetInteractionPanelActive(previous->GetInteractionPanelActive());
    }
    visit_.controller.SetCurrentScene(scene);
    visit_.controller.allKScenes[scene->gameObject()->name] = scene;
    visit_.actors.UpdateEventPanel(false);
    visit_.screen().ShowInteractionPanel(scene->GetInteractionPanelActive() &&
                                         scene->GetCurrentKActor());
    Shown(visit_);
}

KScene* SceneOperations::CreateScene(const std::string& name) {
    KScene* scene = visit_.sceneList().CreateScene(name);
    if (scene) visit_.controller.allKScenes[name] = scene;
    return scene;
}

void SceneOperations::SetDefaultScene(const std::string& sceneId) {
    auto found = visit_.controller.allKScenes.find(sceneId);
    if (found == visit_.controller.allKScenes.end() || !found->second) {
        engine::Log::Error("No scene {} to show first", sceneId);
        return;
    }
    visit_.editor().ResetEvents();
    visit_.sceneList().SelectScene(sceneId);
    visit_.controller.SetCurrentScene(found->second.get());
    Shown(visit_);
}

void SceneOperations::SelectScene(const std::string& sceneId) {
    KScene* current = visit_.scene();
    if (current && current->gameObject()->name == sceneId) return;
    auto found = visit_.controller.allKScenes.find(sceneId);
    if (found == visit_.controller.allKScenes.end() || !found->second) {
        engine::Log::Error("No scene {} to select", sceneId);
        return;
    }
    // The shown block data belongs to the scene being left, so it is saved before SetCurrentScene
    // changes which scene is current.
    visit_.actors.SaveCurrentKActorsBlockData();
    visit_.sceneList().SelectScene(sceneId);
    KScene* scene = found->second.get();
    visit_.controller.SetCurrentScene(scene);
    Shown(visit_);
    // In other statuses the switch ends with the scene shown, and the event tabs and the
    // interaction panel are left alone.
    if (visit_.projectStatus() != ProjectStatus::EDITING) return;
    visit_.editor().SelectFirstEvent();
    visit_.screen().ShowInteractionPanel(scene->GetInteractionPanelActive());
    visit_.actors.UpdateEventPanel(false);
}

void SceneOperations::RemoveScene(const std::string& sceneId) {
    KScene* current = visit_.scene();
    if (!current || current->gameObject()->name != sceneId) {
        engine::Log::Error("Only the current scene is removed, not {}", sceneId);
        return;
    }
    std::optional<std::string> neighbour = visit_.sceneList().RemoveSelectedScene();
    if (!neighbour) return;
    visit_.controller.allKScenes.erase(sceneId);
    // Cleared so that SelectScene does not take the removed scene for the current one in its
    // comparison and its save. The list has already selected the neighbour; the call below brings
    // the controller and the screen along.
    visit_.controller.SetCurrentScene(nullptr);
    SelectScene(*neighbour);
}
