#pragma once
// The statuses of the creation screen and what each switches: every
// Enter<Status> writes the status and runs its handler, and each handler stops
// the runtime first (whose stop handling resets the stage) before it turns the
// screen's parts on and off. The interactability helpers are the switches.
#include "stage/controller/k_actor_table.h"

class KActor;
class VisitContext;

class StatusMachine {
  public:
    explicit StatusMachine(VisitContext& visit) : visit_(visit) {}

    // Running, removing and debugging save the shown programs first, while
    // the status still says EDITING.
    void EnterEditing();
    void EnterRunning();
    void EnterEnding();
    void EnterRemoving();

    void EnterEditingHandler();
    void EnterRunningHandler();
    void EnterEndingHandler();
    void EnterRemovingHandler();

    // Stage panel, editing panel and remove button together.
    void SetStageInteractable(bool interactable);
    void SetZodurInteractable(bool interactable);
    void SetMaterialLibInteractable(bool interactable);
    void SetWorkspaceBlocking(bool blocking);
    // Every actor's taps and drags, and the ground's taps.
    void SetSceneObjectsInteractable(bool interactable);
    static void SetKActorsClickable(bool clickable, const KActorTable& kActors);
    void SetAllKActorActive(bool active, const KActor* excludeTarget);
    // Off: only the target's carrying chain stays on the stage, the music
    // pauses. On: everything back, with the interaction panel.
    void SetSceneInteractableForRecording(bool active, KActor* target);

  private:
    VisitContext& visit_;
};
