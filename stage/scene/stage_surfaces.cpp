/*
 * Turns touches on the ground and the sky into calls on the current game controller. A press can
 * close the interaction panel; a release can answer the open pick with the hit point as text, if
 * the surface agrees through TakesOpenPick, and AfterPick then runs.
 */
#include "stage/scene/stage_surfaces.h"

#include "framework/audio/audio_effect_controller.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"

namespace {
constexpr int PICK_SOUND = 3003;

bool Editing(const IGameController* controller) {
    return controller && controller->GetProjectStatus() == ProjectStatus::EDITING;
}
}  // namespace

void StageSurfaceHandler::OnPointerDown(engine::PointerEventData&) {
    IGameController* controller = IGameController::Current();
    if (!Editing(controller) || !controller->GetCurrentKActor()) return;
    controller->HideInteractionPanel();
}

void StageSurfaceHandler::OnPointerUp(engine::PointerEventData& eventData) {
    IGameController* controller = IGameController::Current();
    if (!clickable || !Editing(controller) || !controller->pickingCallback || !TakesOpenPick())
        return;
    // A release that hits nothing falls back to the point where the press began.
    const engine::RaycastResult& hit = eventData.pointerCurrentRaycast.isValid()
                                           ? eventData.pointerCurrentRaycast
                                           : eventData.pointerPressRaycast;
    if (AudioEffectController* sounds = AudioEffectController::instance())
        sounds->Play(PICK_SOUND, 1);
    // The callback may end the pick and clear the controller's copy of itself.
    PickCallback pick = controller->pickingCallback;
    pick(Util::EngineHelper::Vector3ToString(hit.worldPosition));
    AfterPick();
}

// The sky answers look-at picks only; any other pick stays open when the sky is tapped.
bool KSkyRaycasterHandler::TakesOpenPick() const {
    IGameController* controller = IGameController::Current();
    return controller && controller->IsLookAtPickOpen();
}
