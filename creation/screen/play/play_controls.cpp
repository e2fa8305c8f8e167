/*
 * Scene and project state stays in the controller that the widgets reach through their
 * ScreenHandles; an update reads it afresh and writes it into a text, a colour or an active flag.
 * The shown state is therefore only as new as the last update, and RunningPanel refreshes its
 * three widgets after a scene change it makes itself. Click handlers play their sound first and
 * then ask the controller for the new scene or project status. Without a controller the sound
 * still plays and the rest of such a handler does nothing.
 */
#include "creation/screen/play/play_controls.h"

#include <string>

#include "creation/controller/game_controller.h"
#include "creation/controller/stage_sounds.h"
#include "creation/screen/ide_config.h"
#include "creation/screen/k_components.h"
#include "creation/screen/library/material_lib.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/core/log.h"
#include "framework/core/scene_controller.h"
#include "framework/helpers/screen_tool.h"
#include "stage/scene/k_scene.h"

// A screen built without sounds stays silent, and the calling handler goes on as usual.
void ScreenHandles::Play(int soundId) const {
    if (sounds) sounds->PlayEffect(soundId);
}

namespace {

// Without a controller or a current scene the index counts as 0, so the label reads "1"; a scene
// with index 2 reads "3".
std::string CurrentNumber(const ScreenHandles& handles) {
    KScene* scene = handles.controller ? handles.controller->GetCurrentKScene() : nullptr;
    return std::to_string((scene ? scene->GetIndex() : 0) + 1);
}

}  // namespace

void SceneIndexPanel::UpdateUI() {
    if (text) text->text = CurrentNumber(handles);
}

void PrevSceneButton::UpdateUI() {
    // The button switches off its own game object, so it comes back only when a holder of a
    // reference, such as RunningPanel, activates it or calls this again.
    gameObject()->SetActive(handles.controller && handles.controller->GetPrevScene());
}

// Unlike RunningPanel's handler of the same name, this one plays no sound and refreshes no widget.
void PrevSceneButton::GotoPrevSceneHandler() {
    if (!handles.controller) return;
    if (KScene* previous = handles.controller->GetPrevScene())
        handles.controller->SelectRunningScene(previous->gameObject()->name);
}

void NextSceneButton::UpdateUI() {
    if (!image) return;
    // A missing controller counts as the last scene too. The button changes colour instead of
    // hiding because it is still needed there: RunningPanel's handler ends the story on that
    // click.
    const bool last = !handles.controller || !handles.controller->GetNextScene();
    const glm::vec4 look = last ? lastestSprite : normalSprite;
    if (image->color != look) image->color = look;
}

void RunningPanel::EnterRunning() {
    // Activation has to come before UpdateWidgets: on the first scene PrevSceneButton::UpdateUI
    // hides its button again, and the other order would leave it shown.
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             nextSceneButton.get(), prevSceneButton.get(), sceneIndexPanel.get()})
        if (part) part->gameObject()->SetActive(true);
    UpdateWidgets();
    SetActive(true);
}

void RunningPanel::EnterEnding() {
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             prevSceneButton.get(), sceneIndexPanel.get(), nextSceneButton.get()})
        if (part) part->gameObject()->SetActive(false);
    // The panel itself must be active, or the editing button inside it would vanish with the rest.
    SetActive(true);
}

void RunningPanel::UpdateWidgets() {
    if (prevSceneButton) prevSceneButton->UpdateUI();
    if (sceneIndexPanel) sceneIndexPanel->UpdateUI();
    if (nextSceneButton) nextSceneButton->UpdateUI();
}

void RunningPanel::EditingButtonHandler() {
    handles.Play(IDEConfig::SWITCH_SOUND);
    if (handles.controller) handles.controller->EnterEditing();
}

void RunningPanel::GotoPrevSceneHandler() {
    handles.Play(IDEConfig::CLICK_SOUND);
    if (!handles.controller) return;
    KScene* previous = handles.controller->GetPrevScene();
    if (!previous) {
        // With nothing to go back to the scene stays, and the refresh hides the button that should
        // not have been there to click.
        if (prevSceneButton) prevSceneButton->UpdateUI();
        return;
    }
    // The controller picks the scene by its game object's name. The widgets are refreshed
    // afterwards because they read the controller's current scene.
    handles.controller->SelectRunningScene(previous->gameObject()->name);
    UpdateWidgets();
}

void RunningPanel::GotoNextSceneHandler() {
    handles.Play(IDEConfig::CLICK_SOUND);
    if (!handles.controller) return;
    KScene* next = handles.controller->GetNextScene();
    // No next scene means the story is over. In a story of three scenes the label reads "3" at
    // index 2, GetNextScene gives null, and the click enters the ending.
    if (!next) {
        handles.controller->EnterEnding();
        return;
    }
    handles.controller->SelectRunningScene(next->gameObject()->name);
    UpdateWidgets();
}

void EndingPanel::RestartButtonHandler() {
    handles.Play(IDEConfig::CLICK_SOUND);
    if (handles.controller) handles.controller->Restart();
}

void EndingPanel::BackButtonHandler() {
    handles.Play(IDEConfig::SWITCH_SOUND);
    if (!handles.controller) return;
    // The status is already EDITING when EnterEditingHandler runs; the running panel's editing
    // button goes through EnterEditing instead.
    handles.controller->SetProjectStatus(ProjectStatus::EDITING);
    handles.controller->EnterEditingHandler();
}

void EndingPanel::UIAdaptation() {
    // The flag is set only past this test, so enabling the panel before the status is ENDING uses
    // nothing up: the layout is tried again at the next enable. The controller must therefore be
    // in ENDING before the panel is enabled for the layout to happen at that moment.
    if (isInitialized_ || !handles.controller ||
        handles.controller->GetProjectStatus() != ProjectStatus::ENDING)
        return;
    isInitialized_ = true;
    // Half of the width the canvas has beyond the stage, plus the editing button's own offset:
    // canvas 1600, stage 1200 and offset 50 give 200 + 50 = 250.
    if (backBtn && wsCanvas && stage && editingBtn)
        backBtn->SetAnchoredPositionX((wsCanvas->rect().width - stage->rect().width) * 0.5f +
                                      editingBtn->anchoredPosition().x);
    if (!ScreenTool::IsTablet()) {
        // The factor multiplies the current scale, so a second pass would reach 1.44;
        // isInitialized_ prevents that.
        if (endImage) endImage->SetLocalScale(endImage->localScale() * 1.2f);
        if (restartBtn) restartBtn->SetAnchoredPosition({0.0f, 40.0f});
    }
}

void SceneButton::UpdateIndex() {
    if (text) text->text = CurrentNumber(handles);
}

void SceneButton::ClickHandler() {
    handles.Play(IDEConfig::SWITCH_SOUND);
    KComponents::GetInstance()->ShowScenePanel();
}

void RemoveButton::SetIconActive(bool active) {
    if (image) image->color = active ? activeSprite : defaultSprite;
}

void RemoveButton::ClickHandler() {
    handles.Play(IDEConfig::CLICK_SOUND);
    if (!handles.controller) return;
    // The button is a toggle driven by the project status, not by its icon: the first click enters
    // removing, a click while REMOVING goes back to editing. The icon changes only through
    // SetIconActive.
    if (handles.controller->GetProjectStatus() != ProjectStatus::REMOVING) {
        handles.controller->EnterRemoving();
        return;
    }
    handles.controller->UpdateEventPanel(true);
    handles.controller->EnterEditing();
}

void RightPanel::Start() {
    // Entered from the dress-up room: the library first, once.
    bool& fromDressUp = SceneController::GetInstance()->showMaterialPanel;
    // The flag is read before it is cleared. The clear goes through the reference into
    // SceneController, so the next start opens on the editor; it also happens when there is no
    // library to show.
    const bool library = fromDressUp && materialLib;
    fromDressUp = false;
    SetEditorActive(!library);
    if (materialLib) materialLib->SetActive(library);
}

void RightPanel::SwitchActivePanel() {
    if (!materialLib) {
        engine::Log::Warning("The right panel has no material library to switch to");
        return;
    }
    // Tested before the switch, so the sound belongs to leaving the editor; the way back from the
    // library is silent.
    if (EditorActive()) handles.Play(IDEConfig::SWITCH_SOUND);
    const bool editor = !EditorActive();
    SetEditorActive(editor);
    materialLib->SetActive(!editor);
}

glm::vec2 RightPanel::GetSize() const {
    return engine::RectTransform::Of(*gameObject())->sizeDelta();
}

void RightPanel::SetWidth(float sizeX) {
    engine::RectTransform* rect = engine::RectTransform::Of(*gameObject());
    rect->SetSizeDelta({sizeX, rect->sizeDelta().y});
}

// A panel without an editor host reports the editor as active.
bool RightPanel::EditorActive() const { return !zodurWrapper || zodurWrapper->GetActive(); }

void RightPanel::SetEditorActive(bool active) {
    if (zodurWrapper) zodurWrapper->SetActive(active);
}
