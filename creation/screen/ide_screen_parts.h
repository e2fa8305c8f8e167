#pragma once
// The creation screen's panels and buttons as the controller switches them:
// the stage panel and its camera layouts, the editing panel, the right panel,
// the remove button, the running and ending panels, the scene button and the
// interaction panel, all reached through the screen's registry; the panels of
// stage picks, of the scale picker and of the voice recording.
#include "creation/controller/screen_parts.h"

class IDEScreenParts : public NullScreenParts {
  public:
    void CameraToEditing() override;
    void CameraToRunning() override;
    void SetStagePanelActive(bool active) override;
    void ShowEditingPanel(bool shown) override;
    void ShowRightPanel(bool shown) override;
    void SetRemoveButton(RemoveButton look) override;
    void ShowRunningPanel(bool shown) override;
    void ShowEnding(bool shown) override;
    // The library's flag, which its cells follow, and its mask.
    void SetMaterialLibInteractable(bool interactable) override;
    void ShowSceneNumber(int index) override;
    void ShowInteractionPanel(bool shown) override;
    float BlockEditorScreenWidth() override;
    bool IsInterfaceAt(glm::vec2 screenPoint) override;
    std::optional<StageLayout> StageLayoutNow() override;
    void OpenPickingPanel(const PickingParams& params) override;
    // Without an open panel, done at once.
    void ClosePickingPanel(const std::optional<std::string>& value,
                           std::function<void()> done) override;
    bool IsLookAtPickOpen() override;
    void OpenScalePanel(KActor& target, PickCallback cb) override;
    // Through the microphone service's permission.
    void CheckMicrophonePermission(std::function<void()> granted,
                                   std::function<void()> refused) override;
    // On the recording panel; refused (none at once) without one.
    void StartRecord(KActor& target, PickCallback stopped) override;
};
