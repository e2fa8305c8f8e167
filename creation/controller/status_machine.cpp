/*
 * Switches the creation screen between editing, running, ending and removing. An Enter method
 * writes the status and calls its handler, which stops the runtime and sets the panels, the block
 * editor and the scene's touch handling for that status. The smaller setters are shared by the
 * handlers and by the stage requests. Those that work on the scene's actors do nothing without a
 * current scene.
 */
#include "creation/controller/status_machine.h"

#include "creation/controller/visit_context.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"

using RemoveButton = IScreenParts::RemoveButton;

void StatusMachine::EnterEditing() {
    visit_.controller.projectStatus = ProjectStatus::EDITING;
    EnterEditingHandler();
}

void StatusMachine::EnterRunning() {
    // The save comes before the status is written, so it still runs under the status being left.
    visit_.actors.SaveCurrentKActorsBlockData();
    visit_.controller.projectStatus = ProjectStatus::RUNNING;
    EnterRunningHandler();
}

void StatusMachine::EnterEnding() {
    visit_.controller.projectStatus = ProjectStatus::ENDING;
    EnterEndingHandler();
}

void StatusMachine::EnterRemoving() {
    visit_.actors.SaveCurrentKActorsBlockData();
    visit_.controller.projectStatus = ProjectStatus::REMOVING;
    EnterRemovingHandler();
}

// Sets the parts to hide as well as those to show, so the result does not depend on which status
// came before.
void StatusMachine::EnterEditingHandler() {
    IScreenParts& screen = visit_.screen();
    screen.CameraToEditing();
    visit_.run->StopHeart();
    screen.ShowRunningPanel(false);
    screen.ShowEnding(false);
    screen.ShowEditingPanel(true);
    screen.SetRemoveButton(RemoveButton::Normal);
    screen.ShowRightPanel(true);
    SetZodurInteractable(true);
    SetMaterialLibInteractable(true);
    SetSceneObjectsInteractable(true);
    screen.SetStagePanelActive(true);
}

void StatusMachine::EnterRunningHandler() {
    IScreenParts& screen = visit_.screen();
    screen.CameraToRunning();
    screen.ShowRightPanel(false);
    screen.SetRemoveButton(RemoveButton::Hidden);
    screen.ShowEditingPanel(false);
    screen.ShowEnding(false);
    screen.ShowRunningPanel(true);
    visit_.sounds().StopEffects();
    // The stop of a run still going puts the editing track back, so the
    // running track comes after it.
    visit_.run->StopHeart();
    visit_.sounds().MusicToRunning();
    // The scene enters its running state before StartRun, so the programs start on a scene that is
    // already prepared.
    if (KScene* scene = visit_.scene()) scene->EnterRunning();
    visit_.run->StartRun();
}

void StatusMachine::EnterEndingHandler() {
    visit_.run->StopHeart();
    if (KScene* scene = visit_.scene()) {
        // Reset follows the stop of the runtime, so no program is still running while the scene is
        // put back. Dragging goes off after it, and taps are not touched here.
        scene->Reset();
        scene->SetKActorsDraggable(false);
    }
    visit_.screen().ShowEnding(true);
}

void StatusMachine::EnterRemovingHandler() {
    IScreenParts& screen = visit_.screen();
    visit_.run->StopHeart();
    screen.SetStagePanelActive(false);
    screen.SetRemoveButton(RemoveButton::Active);
    screen.ShowEditingPanel(false);
    SetZodurInteractable(false);
    SetMaterialLibInteractable(false);
    // Taps stay: a tapped actor is removed.
    if (KScene* scene = visit_.scene()) scene->SetKActorsDraggable(false);
}

void StatusMachine::SetStageInteractable(bool interactable) {
    IScreenParts& screen = visit_.screen();
    screen.SetStagePanelActive(interactable);
    screen.ShowEditingPanel(interactable);
    screen.SetRemoveButton(interactable ? RemoveButton::Normal : RemoveButton::Hidden);
}

void StatusMachine::SetZodurInteractable(bool interactable) {
    visit_.editor().SetInteractable(interactable);
}

void StatusMachine::SetMaterialLibInteractable(bool interactable) {
    visit_.screen().SetMaterialLibInteractable(interactable);
}

void StatusMachine::SetWorkspaceBlocking(bool blocking) {
    visit_.editor().SetWorkspaceBlocking(blocking);
}

void StatusMachine::SetSceneObjectsInteractable(bool interactable) {
    KScene* scene = visit_.scene();
    if (!scene) return;
    for (const auto& entry : scene->GetAllKActor()) {
        KActor* actor = entry.actor.get();
        // An actor may be gone or have no touch handler; such entries are skipped and the rest are
        // still switched.
        KActorRaycasterHandler* touch = actor ? actor->GetRaycasterHandler() : nullptr;
        if (!touch) continue;
        touch->SetClickable(interactable);
        touch->SetDraggable(interactable);
    }
    // The ground gets taps only, as it is not dragged, and a scene without a terrain or a handler
    // on it is accepted.
    KTerrain* terrain = scene->GetTerrainController();
    if (auto* touch = terrain ? terrain->GetRaycasterHandler() : nullptr)
        touch->SetClickable(interactable);
}

void StatusMachine::SetKActorsClickable(bool clickable, const KActorTable& kActors) {
    for (const auto& entry : kActors) {
        KActor* actor = entry.actor.get();
        if (auto* touch = actor ? actor->GetRaycasterHandler() : nullptr)
            touch->SetClickable(clickable);
    }
}

void StatusMachine::SetAllKActorActive(bool active, const KActor* excludeTarget) {
    KScene* scene = visit_.scene();
    if (!scene) return;
    for (const auto& entry : scene->GetAllKActor()) {
        KActor* actor = entry.actor.get();
        // A null excludeTarget matches no live actor, so nullptr switches them all.
        if (actor && actor != excludeTarget) actor->gameObject()->SetActive(active);
    }
}

// Called in pairs: false before a recording and true after it. The true call turns every actor on,
// whichever were hidden, and does not read target.
void StatusMachine::SetSceneInteractableForRecording(bool active, KActor* target) {
    SetStageInteractable(active);
    SetZodurInteractable(active);
    SetMaterialLibInteractable(active);
    if (KScene* scene = visit_.scene()) scene->SetKActorsDraggable(active);
    SetAllKActorActive(active, nullptr);
    if (active) {
        visit_.sounds().UnPauseMusic();
        visit_.screen().ShowInteractionPanel(true);
        return;
    }
    // All actors were switched off above, so the chain is turned on again from its root downwards,
    // one ChildOf step at a time until there is none. If the root is A and ChildOf leads from A to
    // B and then to null, A and B are shown and the others stay hidden.
    for (KActor* actor = Util::EngineHelper::GetRootKActor(target); actor;
         actor = Util::detail::ChildOf(actor))
        actor->gameObject()->SetActive(true);
    visit_.sounds().PauseMusic();
}
