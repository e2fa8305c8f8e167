/*
 * Turns the controller's requests into calls on the widgets, which are fetched from the screen's
 * registry anew each time, so this class keeps no state of its own. A request whose widget is
 * absent is dropped, and a question is answered with zero, false or no layout. Picking, scaling
 * and the microphone go to their own controllers instead of the registry. Callbacks are moved on
 * to the panel or service that will finish the work, so they must not be used here after that
 * call.
 */
#include "creation/screen/ide_screen_parts.h"

#include "creation/screen/focus/focus_panel_controller.h"
#include "creation/screen/k_components.h"
#include "creation/screen/library/material_lib.h"
#include "creation/screen/picking/picking_panel_controller.h"
#include "creation/screen/play/play_controls.h"
#include "creation/screen/recording/microphone_controller.h"
#include "creation/screen/recording/recording_panel.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/stage_controller.h"

namespace {

// Dereferenced without a check, so the registry must exist before any method that uses it is
// called.
KComponents& Parts() { return *KComponents::GetInstance(); }

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void IDEScreenParts::CameraToEditing() {
    // The stage is looked up only as a test that there is one; the camera manager does the switch
    // itself.
    if (Parts().GetStageController())
        Zorvat::CameraManager::CameraManager::GetInstance()->EnterEditMode();
}

void IDEScreenParts::CameraToRunning() {
    if (Parts().GetStageController())
        Zorvat::CameraManager::CameraManager::GetInstance()->EnterRunningMode();
}

void IDEScreenParts::SetStagePanelActive(bool active) {
    if (StageController* stage = Parts().GetStageController()) stage->SetActive(active);
}

void IDEScreenParts::ShowEditingPanel(bool shown) { SetShown(Parts().GetEditingPanel(), shown); }

void IDEScreenParts::ShowRightPanel(bool shown) {
    if (RightPanel* panel = Parts().GetRightPanel()) panel->gameObject()->SetActive(shown);
}

// Inside this class the plain name RemoveButton means the look, so the widget's class needs the
// leading colons. Hidden turns off both object and icon, Active turns both on, and any other look
// leaves the button visible with its icon inactive.
void IDEScreenParts::SetRemoveButton(RemoveButton look) {
    ::RemoveButton* button = Parts().GetRemoveButton();
    if (!button) return;
    button->SetActive(look != RemoveButton::Hidden);
    button->SetIconActive(look == RemoveButton::Active);
}

void IDEScreenParts::ShowRunningPanel(bool shown) {
    RunningPanel* panel = Parts().GetRunningPanel();
    if (!panel) return;
    // Showing goes through EnterRunning, which the panel handles itself, while hiding only
    // deactivates it.
    if (shown)
        panel->EnterRunning();
    else
        panel->SetActive(false);
}

void IDEScreenParts::ShowEnding(bool shown) {
    // The running panel enters its ending state before the ending panel appears. Hiding the ending
    // does not take it back; that needs ShowRunningPanel.
    if (shown)
        if (RunningPanel* panel = Parts().GetRunningPanel()) panel->EnterEnding();
    SetShown(Parts().GetEndingPanel(), shown);
}

void IDEScreenParts::SetMaterialLibInteractable(bool interactable) {
    if (MaterialLib* lib = Parts().GetMaterialLib()) lib->interactable = interactable;
    // The mask is the opposite of the flag: interactable true takes it away, false puts it up,
    // even when no library is registered.
    SetShown(Parts().GetMaterialLibMask(), !interactable);
}

// The number passed in is not used; the button works out its own index.
void IDEScreenParts::ShowSceneNumber(int) {
    if (SceneButton* button = Parts().GetSceneButton()) button->UpdateIndex();
}

void IDEScreenParts::ShowInteractionPanel(bool shown) {
    if (shown)
        Parts().ShowInteractionPanel();
    else
        Parts().HideInteractionPanel();
}

float IDEScreenParts::BlockEditorScreenWidth() {
    StageController* stage = Parts().GetStageController();
    engine::Canvas* canvas = Parts().GetWSCanvas();
    if (!stage || !canvas) return 0.0f;
    // Converts canvas units to screen pixels: a width of 400 at a scale factor of 1.5 gives 600.
    return stage->blockEditorWidth() * canvas->scaleFactor();
}

bool IDEScreenParts::IsInterfaceAt(glm::vec2 screenPoint) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    for (const engine::RaycastResult& hit : events->RaycastAll(screenPoint))
        if (hit.gameObject && engine::RectTransform::Of(*hit.gameObject)) return true;
    return false;
}

std::optional<StageLayout> IDEScreenParts::StageLayoutNow() {
    engine::RectTransform* stage = Parts().GetStageRect();
    engine::Canvas* canvas = Parts().GetWSCanvas();
    Zodur::ZodurWrapper* editor = Parts().GetZodurWrapper();
    // The layout is all or nothing, so a caller never gets one with only some fields filled in.
    if (!stage || !canvas || !editor) return std::nullopt;
    StageLayout layout;
    layout.canvasScale = canvas->scaleFactor();
    layout.stageSizeDelta = stage->sizeDelta();
    layout.stageRectSize = stage->rect().size();
    layout.editorSizeDelta = engine::RectTransform::Of(*editor->gameObject())->sizeDelta();
    return layout;
}

void IDEScreenParts::OpenPickingPanel(const PickingParams& params) {
    if (PickingPanel* panel =
            PickingPanelController::GetInstance()->InstantiatePickingPanel(params.pickingType))
        panel->Init(params);
}

void IDEScreenParts::ClosePickingPanel(const std::optional<std::string>& value,
                                       std::function<void()> done) {
    PickingPanel* panel = PickingPanelController::GetInstance()->OpenPanel();
    if (!panel) {
        // The caller's next step must run even when there is no panel to close. Calling an empty
        // std::function would throw, hence the test.
        if (done) done();
        return;
    }
    panel->StartPickedHandle(value, std::move(done));
}

bool IDEScreenParts::IsLookAtPickOpen() {
    PickingPanelController& picks = *PickingPanelController::GetInstance();
    // The picking type alone does not decide; a panel has to be open as well.
    return picks.OpenPanel() && picks.GetPickingType() == PickingType::LOOKAT;
}

void IDEScreenParts::OpenScalePanel(KActor& target, PickCallback cb) {
    FocusPanelController::GetInstance()->StartScaling(target, std::move(cb));
}

void IDEScreenParts::CheckMicrophonePermission(std::function<void()> granted,
                                               std::function<void()> refused) {
    MicrophoneController::GetInstance()->CheckPermission(std::move(granted), std::move(refused));
}

void IDEScreenParts::StartRecord(KActor& target, PickCallback stopped) {
    if (RecordingPanel* panel = Parts().GetRecordingPanel()) {
        panel->StartRecord(target, std::move(stopped));
        // Must leave here, because the callback has been moved away; the base class below gets it
        // only when no panel took it.
        return;
    }
    NullScreenParts::StartRecord(target, std::move(stopped));
}
