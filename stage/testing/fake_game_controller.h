#pragma once
// A stand-in for the creation screen's controller in tests of the stage and the
// block behaviours. It keeps one scene's actors under a pool object of the
// current scene and creates them from the actor templates as the controller
// does; picks and recordings wait until the test answers them, and what else
// callers ask for is counted for the test to read. What the screen's interface
// answers is set by the test (neutral until then). Constructing it makes it the
// current controller.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/scene/scene_preview_store.h"

namespace stage_testing {

class FakeGameController : public IGameController {
  public:
    // Actors are created under pool, or under a new root object "KActorPool".
    explicit FakeGameController(engine::GameObject* pool = nullptr);

    engine::GameObject* pool() const { return pool_.get(); }

    // Scenes are made from the scene template and only entered in allKScenes,
    // numbered in the order made, with previewStore; the default scene becomes
    // current. Actors stay in the one table below.
    KScene* CreateScene(const std::string& name) override;
    void SetDefaultScene(const std::string& sceneId) override;
    void SaveCurrentKActorsBlockData() override { ++programSaves; }

    using IGameController::GetAllKActors;
    const KActorTable& GetAllKActors() override { return actors; }
    KActor* GetCurrentKActor() override { return currentKActor.get(); }
    void SetCurrentKActor(KActor* obj) override;
    KActor* CreateActor(const std::string& resName, const std::string& name,
                        const std::string& dressName, const glm::vec3& position,
                        const glm::vec3& scale, const glm::quat& rotation) override;
    // Creates the actor and keeps its dress name; it dresses nothing.
    KActor* AddKActor(const std::string& resName, const std::string& name,
                      const std::string& dressName, const glm::vec3& position,
                      const glm::vec3& scale, const glm::quat& rotation) override;
    void CopyKActor() override { ++copies; }
    // Takes the actor out of the table and destroys its object at once.
    void RemoveKActor(KActor& kActor) override;
    void UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate) override {}
    void SetSceneObjectsInteractable(bool interactable) override {
        sceneObjectsInteractable = interactable;
    }
    void SendKActorClickedAction(const std::string& name) override {
        clickedActions.push_back(name);
    }
    // Refuses as the controller does (another pick open, or outside EDITING);
    // otherwise the pick stays open until AnswerPick.
    void StartPicking(PickingParams pickingParams) override;
    // Refused outside EDITING; otherwise open until AnswerRecording.
    void StartRecording(KActor& target, PickCallback cb) override;

    // Closes the open pick with value (none: cancelled) and hands it to the block.
    void AnswerPick(const std::optional<std::string>& value);
    void AnswerRecording(const std::optional<std::string>& recordingId);

    // The screen's interface, answered from the fields below.
    void HideInteractionPanel() override { interactionPanel.push_back("hide"); }
    void ShowInteractionPanel() override { interactionPanel.push_back("show"); }
    float GetBlockEditorScreenWidth() override { return blockEditorScreenWidth; }
    bool IsLookAtPickOpen() override { return lookAtPickOpen; }
    // Refused as without a panel while scalePanel is unset.
    void StartScaling(KActor* target, PickCallback cb) override;
    std::shared_ptr<engine::Sprite> LoadDressPreviewIcon(const std::string& dressName) override;
    bool IsInterfaceAt(glm::vec2 screenPoint) override {
        return interfaceAt && interfaceAt(screenPoint);
    }
    std::optional<StageLayout> GetStageLayout() override { return stageLayout; }

    KActorTable actors;
    engine::Ref<KActor> currentKActor;
    std::vector<PickingParams> picks;         // every pick opened, in order
    std::vector<std::string> clickedActions;  // ids of actors tapped during a run
    std::vector<std::string> recordings;      // ids of the actors a recording was opened for
    int copies = 0;
    int programSaves = 0;
    bool sceneObjectsInteractable = true;

    std::vector<std::string> interactionPanel;  // "hide" and "show", in the order asked
    float blockEditorScreenWidth = 0.0f;
    bool lookAtPickOpen = false;
    std::function<void(KActor* target, PickCallback cb)> scalePanel;
    std::map<std::string, std::shared_ptr<engine::Sprite>> dressPreviewIcons;  // by dress name
    std::function<bool(glm::vec2 screenPoint)> interfaceAt;                    // unset: nowhere
    std::optional<StageLayout> stageLayout;
    std::shared_ptr<ScenePreviewStore> previewStore;  // handed to each scene made

  private:
    engine::Ref<engine::GameObject> pool_;
    PickCallback recordingCallback_;
};

}  // namespace stage_testing
