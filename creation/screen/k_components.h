#pragma once
// The registry of the creation screen's parts, one per visit (a component of
// the scene's "Singleton" object, gone with the scene). The builder registers
// what it makes; the rest is found by its object's name on first use and
// kept. A lookup that finds nothing logs a warning and answers null.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/singleton.h"

namespace engine {
class Canvas;
class Material;
class RectTransform;
}  // namespace engine
namespace Zodur {
class Workspace;
class ZodurWrapper;
}  // namespace Zodur
namespace ScenePanel {
class Main;
}
class StageController;
class RunningPanel;
class EndingPanel;
class RemoveButton;
class SceneButton;
class RightPanel;
class MaterialLib;
class RecordingPanel;

class KComponents : public Singleton<KComponents> {
  public:
    static constexpr const char* BRIGHTER_MATERIAL = "ColorAdjustEffect";

    std::shared_ptr<engine::Material> brighterMaterial;

    engine::GameObject* GetInteractionPanel() const;
    // Kept when one is registered already.
    void SetInteractionPanel(engine::GameObject* panel);
    // Hides it first, then shows it and marks the current scene; nothing without one.
    void ShowInteractionPanel();
    // Hides it and clears the current scene's mark (when there is a scene).
    void HideInteractionPanel();

    Zodur::Workspace* GetWorkspace() const;
    void SetWorkspace(Zodur::Workspace* workspace);
    Zodur::ZodurWrapper* GetZodurWrapper() const;
    void SetZodurWrapper(Zodur::ZodurWrapper* wrapper);
    engine::GameObject* GetZodurWrapperMask() const;
    void SetZodurWrapperMask(engine::GameObject* mask);
    ScenePanel::Main* GetScenePanel() const;
    void SetScenePanel(ScenePanel::Main* panel);
    // Opens the scene list.
    void ShowScenePanel();
    void SetStageController(StageController* stage);
    MaterialLib* GetMaterialLib() const;
    void SetMaterialLib(MaterialLib* lib);
    // Over the library while it must not be used.
    engine::GameObject* GetMaterialLibMask() const;
    void SetMaterialLibMask(engine::GameObject* mask);

    // ---- found on first use ----
    engine::Canvas* GetWSCanvas();
    engine::RectTransform* GetStageRect();
    StageController* GetStageController();
    SceneButton* GetSceneButton();
    engine::GameObject* GetEditingPanel();
    engine::GameObject* GetEndingPanel();
    RunningPanel* GetRunningPanel();
    RemoveButton* GetRemoveButton();
    engine::GameObject* GetEventButton();
    RightPanel* GetRightPanel();
    // "Toolbox" on tablets, "ToolboxPhone" on phones.
    engine::GameObject* GetToolBox();

    // The builder hands over what it made hidden, which no lookup can find.
    void SetEditingPanel(engine::GameObject* o);
    void SetEndingPanel(engine::GameObject* o);
    void SetRunningPanel(RunningPanel* p);
    void SetRemoveButton(RemoveButton* b);
    void SetSceneButton(SceneButton* b);
    void SetRightPanel(RightPanel* p);
    // The voice recording's panel, hidden between recordings.
    RecordingPanel* GetRecordingPanel() const;
    void SetRecordingPanel(RecordingPanel* p);

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::GameObject> interactionPanel_;
    engine::Ref<Zodur::Workspace> workspace_;
    engine::Ref<engine::Canvas> wsCanvas_;
    engine::Ref<ScenePanel::Main> scenePanel_;
    engine::Ref<Zodur::ZodurWrapper> zodurWrapper_;
    engine::Ref<MaterialLib> materialLib_;
    engine::Ref<engine::GameObject> materialLibMask_;
    engine::Ref<engine::GameObject> zodurWrapperMask_;
    engine::RectRef stageRect_;
    engine::Ref<SceneButton> sceneButton_;
    engine::Ref<StageController> stageController_;
    engine::Ref<engine::GameObject> editingPanel_;
    engine::Ref<engine::GameObject> endingPanel_;
    engine::Ref<RunningPanel> runningPanel_;
    engine::Ref<RemoveButton> removeButton_;
    engine::Ref<engine::GameObject> eventButton_;
    engine::Ref<RightPanel> rightPanel_;
    engine::Ref<RecordingPanel> recordingPanel_;
    engine::Ref<engine::GameObject> toolbox_;
};
