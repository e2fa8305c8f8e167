#pragma once
// The creation screen's controller: one per visit of the screen, a component
// of the creation scene, gone with it. It is the facade of the screen's
// contract over the parts of one visit (visit_context.h): the statuses and
// their switches, runs and debug runs over the block runtime, the scenes and
// actors of the open project, stage picks and recordings.
//
// Made by GameController::Create with the parts the screen hands it: it
// installs the block behaviours, listens on the runtime's bus, and drives the
// runtime's tick from the engine's fixed step. The screen builder calls
// InitZodurEvents once the block editor is there. When the component goes, its
// listeners leave both buses.
#include <memory>
#include <string>

#include "creation/controller/controller_parts.h"
#include "engine/core/object.h"
#include "runtime/heart.h"
#include "runtime/heart_structs.h"
#include "stage/controller/game_controller_contract.h"

class VisitContext;

class GameController : public engine::Component, public IGameController {
  public:
    static constexpr const char* POINT_HIGHLIGHT_TEMPLATE = "Circle";

    // A new object "GameController" at the root of the active scene.
    static GameController* Create(ControllerParts parts = {});

    GameController();
    ~GameController() override;

    void InitZodurEvents();
    // The block editor's host, once the screen has one.
    void SetBlockEditor(std::shared_ptr<IBlockEditor> editor);
    HeartMember::Heart& GetHeart();
    // The block editor as the controller sees it (its debugging display and blocker).
    IBlockEditor& GetBlockEditor();
    // The controller's own handling of the runtime's stop (the stage reset, the
    // blocker closed) on or off; a lesson step takes it over while it runs.
    void SetHeartStopHandleListening(bool listening);

    // ---- statuses ----
    void EnterEditing();
    void EnterRunning();
    void EnterEnding();
    void EnterRemoving();
    void EnterEditingHandler();
    void EnterDebugging();
    void EnterDebugging(const Zodur::Block& targetBlock);
    void EnterDebugging(const HeartStruct::BlockList& compiledBlocks);
    void Restart();
    void StopHeart();

    // ---- runs ----
    std::vector<HeartStruct::CompiledEntity> PreProcess(const KScene& scene) const;
    void SendOnEnterSceneAction(const std::string& kActorName);
    void SendKActorClickedAction(const std::string& name) override;
    bool SelectRunningScene(const std::string& sceneID);
    KScene* GetNextScene() const;
    KScene* GetPrevScene() const;

    // ---- interactability ----
    void SetStageInteractable(bool interactable);
    void SetZodurInteractable(bool interactable);
    void SetMaterialLibInteractable(bool interactable);
    void SetWorkspaceBlocking(bool blocking);
    void SetSceneObjectsInteractable(bool interactable) override;
    void SetKActorsClickable(bool clickable, const KActorTable& kActors);
    void SetAllKActorActive(bool active, const KActor* excludeTarget = nullptr);
    void SetSceneInteractableForRecording(bool active, KActor* target);

    // ---- scenes ----
    void AddScene();
    KScene* CreateScene(const std::string& name) override;
    void SetDefaultScene(const std::string& sceneId) override;
    void SelectScene(const std::string& sceneID);
    void RemoveScene(const std::string& sceneID);

    // ---- actors ----
    using IGameController::GetAllKActors;
    const KActorTable& GetAllKActors() override;
    KActor* GetCurrentKActor() override;
    void SetCurrentKActor(KActor* obj) override;
    void SaveCurrentKActorsBlockData() override;
    void UpdateEventPanel(bool recordPosition);
    KActor* CreateActor(const std::string& resName, const std::string& name,
                        const std::string& dressName, const glm::vec3& position,
                        const glm::vec3& scale, const glm::quat& rotation) override;
    KActor* AddKActor(const std::string& resName, const std::string& name,
                      const std::string& dressName, const glm::vec3& position,
                      const glm::vec3& scale, const glm::quat& rotation) override;
    // An undressed actor under a new id.
    KActor* AddKActor(const std::string& resName, const glm::vec3& position, const glm::vec3& scale,
                      const glm::quat& rotation);
    void CopyKActor() override;
    void RemoveKActor(KActor& kActor) override;
    void UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate) override;

    // ---- stage picks and recordings ----
    void StartPicking(PickingParams pickingParams) override;
    void StartRecording(KActor& target, PickCallback cb) override;
    void StartScaling(KActor* target, PickCallback cb) override;
    bool IsLookAtPickOpen() override;
    void HideInteractionPanel() override;
    void ShowInteractionPanel() override;
    float GetBlockEditorScreenWidth() override;
    std::shared_ptr<engine::Sprite> LoadDressPreviewIcon(const std::string& dressName) override;
    bool IsInterfaceAt(glm::vec2 screenPoint) override;
    std::optional<StageLayout> GetStageLayout() override;

  protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    VisitContext& visit() const;
    void Init(ControllerParts parts);

    std::unique_ptr<VisitContext> visit_;
};
