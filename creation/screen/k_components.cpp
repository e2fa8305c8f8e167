/*
 * Holds references to the creation screen's parts and hands them out to the rest of the screen.
 * Some parts are known only if they were registered, and their getters answer null quietly until
 * then. The others are searched for by object name when their slot is empty, and the result is
 * kept, so registering a part beforehand spares the search. Showing and hiding the interaction
 * panel also keeps the current scene's mark in step with it.
 */
#include "creation/screen/k_components.h"

#include "creation/screen/library/material_lib.h"
#include "creation/screen/play/play_controls.h"
#include "creation/screen/recording/recording_panel.h"
#include "creation/screen/scenes/scene_panel.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/workspace/workspace.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/helpers/screen_tool.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/stage_controller.h"

namespace {

// The cached part, else the part found by finder and cached; a warning when none.
template <class T, class Finder>
T* Cached(engine::Ref<T>& slot, const char* name, Finder finder) {
    // Only a found part ends the search for good. While the slot is empty, each call searches
    // again and, if that fails, warns again.
    if (slot) return slot.get();
    slot = finder();
    if (!slot) engine::Log::Warning("can not find gameObject {}", name);
    return slot.get();
}

// Answers null both when no object has the name and when the object lacks a T, so the warning in
// Cached covers either case.
template <class T>
T* Named(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// The plain getters here neither search nor warn; callers have to expect null.
engine::GameObject* KComponents::GetInteractionPanel() const { return interactionPanel_.get(); }
Zodur::Workspace* KComponents::GetWorkspace() const { return workspace_.get(); }
void KComponents::SetWorkspace(Zodur::Workspace* workspace) { workspace_ = workspace; }
Zodur::ZodurWrapper* KComponents::GetZodurWrapper() const { return zodurWrapper_.get(); }
void KComponents::SetZodurWrapper(Zodur::ZodurWrapper* wrapper) { zodurWrapper_ = wrapper; }
engine::GameObject* KComponents::GetZodurWrapperMask() const { return zodurWrapperMask_.get(); }
void KComponents::SetZodurWrapperMask(engine::GameObject* mask) { zodurWrapperMask_ = mask; }
ScenePanel::Main* KComponents::GetScenePanel() const { return scenePanel_.get(); }
void KComponents::SetScenePanel(ScenePanel::Main* panel) { scenePanel_ = panel; }
// Fills the slot that GetStageController reads, so its search by name is skipped. Setting null
// empties the slot, and the next get searches again.
void KComponents::SetStageController(StageController* stage) { stageController_ = stage; }
MaterialLib* KComponents::GetMaterialLib() const { return materialLib_.get(); }
void KComponents::SetMaterialLib(MaterialLib* lib) { materialLib_ = lib; }
engine::GameObject* KComponents::GetMaterialLibMask() const { return materialLibMask_.get(); }
void KComponents::SetMaterialLibMask(engine::GameObject* mask) { materialLibMask_ = mask; }
// This setter and those below it fill slots that also have a lookup. They matter for parts built
// hidden, which have to be registered before the first get.
void KComponents::SetEditingPanel(engine::GameObject* o) { editingPanel_ = o; }
void KComponents::SetEndingPanel(engine::GameObject* o) { endingPanel_ = o; }
void KComponents::SetRunningPanel(RunningPanel* p) { runningPanel_ = p; }
void KComponents::SetRemoveButton(RemoveButton* b) { removeButton_ = b; }
void KComponents::SetSceneButton(SceneButton* b) { sceneButton_ = b; }
void KComponents::SetRightPanel(RightPanel* p) { rightPanel_ = p; }

void KComponents::Awake() {
    // Made once when the registry awakes and shared from then on; the one constant serves both to
    // create it and to name it.
    brighterMaterial = std::make_shared<engine::Material>(BRIGHTER_MATERIAL);
    brighterMaterial->name = BRIGHTER_MATERIAL;
}

void KComponents::SetInteractionPanel(engine::GameObject* panel) {
    // The first panel stays as long as it exists and a later one is ignored, unlike the other
    // setters, which replace what they hold.
    if (!interactionPanel_) interactionPanel_ = panel;
}

void KComponents::ShowInteractionPanel() {
    if (!interactionPanel_) return;
    // Activating an object that is already active would not enable it anew. Turning it off first
    // makes InteractionPanel run OnDisable and OnEnable, and there it takes the current actor, so
    // a change of selection reaches the panel.
    HideInteractionPanel();
    interactionPanel_->SetActive(true);
    IGameController* controller = IGameController::Current();
    // The panel is shown even without a controller or a scene; only the mark is left out then.
    if (controller && controller->GetCurrentKScene())
        controller->GetCurrentKScene()->SetInteractionPanelActive(true);
}

void KComponents::HideInteractionPanel() {
    // Without a panel the scene's mark is not touched either.
    if (!interactionPanel_) return;
    interactionPanel_->SetActive(false);
    IGameController* controller = IGameController::Current();
    if (controller && controller->GetCurrentKScene())
        controller->GetCurrentKScene()->SetInteractionPanelActive(false);
}

void KComponents::ShowScenePanel() {
    // Does nothing until a scene panel has been registered.
    if (ScenePanel::Main* panel = scenePanel_.get()) panel->Show();
}

engine::Canvas* KComponents::GetWSCanvas() {
    // There is no setter for the canvas, so it is found by this name alone and the object has to
    // keep it.
    return Cached(wsCanvas_, "WSCanvas", [] { return Named<engine::Canvas>("WSCanvas"); });
}

engine::RectTransform* KComponents::GetStageRect() {
    // Looks for the same object as GetStageController but keeps a slot of its own, so registering
    // the stage controller does not fill this one.
    if (!stageRect_) {
        engine::GameObject* stage = engine::GameObject::Find("Stage");
        stageRect_ = stage ? engine::RectTransform::Of(*stage) : nullptr;
        if (!stageRect_) engine::Log::Warning("can not find gameObject Stage");
    }
    return stageRect_.get();
}

StageController* KComponents::GetStageController() {
    return Cached(stageController_, "Stage", [] { return Named<StageController>("Stage"); });
}

SceneButton* KComponents::GetSceneButton() {
    return Cached(sceneButton_, "SceneButton", [] { return Named<SceneButton>("SceneButton"); });
}

engine::GameObject* KComponents::GetEditingPanel() {
    // The part is the object itself, so the finder returns it directly and no component is needed.
    return Cached(editingPanel_, "EditingPanel",
                  [] { return engine::GameObject::Find("EditingPanel"); });
}

engine::GameObject* KComponents::GetEndingPanel() {
    return Cached(endingPanel_, "EndingPanel",
                  [] { return engine::GameObject::Find("EndingPanel"); });
}

RunningPanel* KComponents::GetRunningPanel() {
    return Cached(runningPanel_, "RunningPanel",
                  [] { return Named<RunningPanel>("RunningPanel"); });
}

RemoveButton* KComponents::GetRemoveButton() {
    return Cached(removeButton_, "RemoveButton",
                  [] { return Named<RemoveButton>("RemoveButton"); });
}

engine::GameObject* KComponents::GetEventButton() {
    // Has no setter, so the button must be findable by name at the first call that needs it.
    return Cached(eventButton_, "EventButton",
                  [] { return engine::GameObject::Find("EventButton"); });
}

RightPanel* KComponents::GetRightPanel() {
    return Cached(rightPanel_, "RightPanel", [] { return Named<RightPanel>("RightPanel"); });
}

engine::GameObject* KComponents::GetToolBox() {
    // The name is chosen on every call but used only while the slot is empty; a toolbox once found
    // is kept.
    const char* name = ScreenTool::IsTablet() ? "Toolbox" : "ToolboxPhone";
    if (!toolbox_) toolbox_ = engine::GameObject::Find(name);
    if (!toolbox_) engine::Log::Warning("can not find Toolbox");
    return toolbox_.get();
}

// Not searched for, since a panel that is hidden between recordings could not be found by name. It
// is null until registered, and IDEScreenParts::StartRecord then falls back on its base class.
RecordingPanel* KComponents::GetRecordingPanel() const { return recordingPanel_.get(); }

void KComponents::SetRecordingPanel(RecordingPanel* p) { recordingPanel_ = p; }
