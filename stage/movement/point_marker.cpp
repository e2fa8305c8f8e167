/*
 * Builds a marker's highlight child once and switches it on request; switching does nothing until
 * a highlight has been made.
 */
#include "stage/movement/point_marker.h"

#include "engine/files/resources.h"
#include "stage/controller/game_controller_contract.h"

void PointMarker::InitHighlightPrefab() {
    if (highLight) return;
    IGameController* controller = IGameController::Current();
    if (!controller || !controller->GetPointHighlightPrefab()) return;
    engine::GameObject* light = controller->GetPointHighlightPrefab()->Instantiate(&transform());
    light->name = "highlight";
    light->transform().SetLocalPosition(glm::vec3(0.0f));
    light->transform().SetLocalScale(glm::vec3(1.0f));
    // Hidden before it is stored, so it stays out of sight until SetHighlightActive(true) is
    // called.
    light->SetActive(false);
    highLight = light;
}

void PointMarker::SetHighlightActive(bool active) {
    engine::GameObject* light = highLight.get();
    if (light && light->activeSelf() != active) light->SetActive(active);
}
