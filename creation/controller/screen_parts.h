#pragma once
// The parts of the creation screen that its statuses switch: the stage camera's
// layout, the panels and buttons around the stage, the scene number, the actor
// interaction panel, and the panels of stage picks and voice recordings. The
// screen's assembly implements it; until it does, the controller talks to
// NullScreenParts, which logs each part once and answers neutrally (a pick
// shows nothing, a recording is refused), so the controller runs headless.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/controller/game_controller_contract.h"

class KActor;

class IScreenParts {
  public:
    enum class RemoveButton { Hidden, Normal, Active };

    virtual ~IScreenParts() = default;

    // ---- the stage ----
    virtual void CameraToEditing() = 0;
    virtual void CameraToRunning() = 0;
    // The stage panel on (shown and touchable) or off.
    virtual void SetStagePanelActive(bool active) = 0;

    // ---- panels and buttons ----
    virtual void ShowEditingPanel(bool shown) = 0;
    virtual void ShowRightPanel(bool shown) = 0;
    virtual void SetRemoveButton(RemoveButton look) = 0;
    // The running panel in its running form, or hidden.
    virtual void ShowRunningPanel(bool shown) = 0;
    // The running panel in its ending form and the ending panel over it.
    virtual void ShowEnding(bool shown) = 0;
    virtual void SetMaterialLibInteractable(bool interactable) = 0;
    // The scene button's number: index 0 shows 1.
    virtual void ShowSceneNumber(int index) = 0;
    virtual void ShowInteractionPanel(bool shown) = 0;

    // ---- what the screen answers for the layers below ----
    // The block editor's width in screen pixels.
    virtual float BlockEditorScreenWidth() = 0;
    // Whether a panel or button of the screen lies under the screen point.
    virtual bool IsInterfaceAt(glm::vec2 screenPoint) = 0;
    virtual std::optional<StageLayout> StageLayoutNow() = 0;

    // ---- stage picks and recordings ----
    virtual void OpenPickingPanel(const PickingParams& params) = 0;
    // Shows what was picked (none: cancelled), closes the panel, then calls done.
    virtual void ClosePickingPanel(const std::optional<std::string>& value,
                                   std::function<void()> done) = 0;
    // Whether the open pick's panel is a look-at one.
    virtual bool IsLookAtPickOpen() = 0;
    // The scale panel for target; cb gets the chosen scale as text, or none.
    virtual void OpenScalePanel(KActor& target, PickCallback cb) = 0;
    // Asks for the microphone; exactly one of the two is called.
    virtual void CheckMicrophonePermission(std::function<void()> granted,
                                           std::function<void()> refused) = 0;
    // Records the target's voice; stopped gets the saved clip's id, or none.
    virtual void StartRecord(KActor& target, PickCallback stopped) = 0;
};

class NullScreenParts : public IScreenParts {
  public:
    void CameraToEditing() override { Unanswered("CameraToEditing"); }
    void CameraToRunning() override { Unanswered("CameraToRunning"); }
    void SetStagePanelActive(bool) override { Unanswered("SetStagePanelActive"); }
    void ShowEditingPanel(bool) override { Unanswered("ShowEditingPanel"); }
    void ShowRightPanel(bool) override { Unanswered("ShowRightPanel"); }
    void SetRemoveButton(RemoveButton) override { Unanswered("SetRemoveButton"); }
    void ShowRunningPanel(bool) override { Unanswered("ShowRunningPanel"); }
    void ShowEnding(bool) override { Unanswered("ShowEnding"); }
    void SetMaterialLibInteractable(bool) override { Unanswered("SetMaterialLibInteractable"); }
    void ShowSceneNumber(int) override { Unanswered("ShowSceneNumber"); }
    void ShowInteractionPanel(bool) override { Unanswered("ShowInteractionPanel"); }
    float BlockEditorScreenWidth() override;
    bool IsInterfaceAt(glm::vec2) override;
    std::optional<StageLayout> StageLayoutNow() override;
    void OpenPickingPanel(const PickingParams&) override { Unanswered("OpenPickingPanel"); }
    // Nothing to show: done at once.
    void ClosePickingPanel(const std::optional<std::string>& value,
                           std::function<void()> done) override;
    // No microphone panel: refused.
    void CheckMicrophonePermission(std::function<void()> granted,
                                   std::function<void()> refused) override;
    void StartRecord(KActor& target, PickCallback stopped) override;
    bool IsLookAtPickOpen() override;
    // No scale panel: cb is never called.
    void OpenScalePanel(KActor&, PickCallback) override { Unanswered("OpenScalePanel"); }

  private:
    void Unanswered(const char* part);

    std::vector<const char*> logged_;
};
