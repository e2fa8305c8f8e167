/*
 * Turns the screen's calls into calls on the parts of one VisitContext, keeping little logic of
 * its own. Create builds the component and Init fills visit_; from then on a call passes through
 * visit() to the run, status, scenes, actors, requests or screen part. The engine drives the rest:
 * the fixed step ticks the runtime, the frame update closes finished debug runs, and OnDestroy
 * takes the listeners off. Init has to come first, since visit() throws without it, and
 * InitZodurEvents follows once there is a block editor to listen to.
 */
#include "creation/controller/game_controller.h"

#include <stdexcept>

#include "blocks/behaviours/blocks_function_dict.h"
#include "creation/controller/visit_context.h"
#include "engine/core/engine.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "stage/scene/k_scene.h"

// The engine default-constructs the component, so the parts can't go through a constructor. They
// come in by Init right after AddComponent, and between the two calls visit_ is still null.
GameController* GameController::Create(ControllerParts parts) {
    engine::GameObject* object = engine::GameObject::Create("GameController");
    GameController* controller = object->AddComponent<GameController>();
    controller->Init(std::move(parts));
    return controller;
}

// Constructor and destructor are defined here and not in the header because VisitContext is only
// forward declared there, and the unique_ptr needs the complete type to delete it.
GameController::GameController() = default;

// Its listeners are held weakly by both buses, so even a controller that goes
// without OnDestroy is never called once gone.
GameController::~GameController() = default;

// The order matters: the behaviours take the heart and the voice clips out of the finished
// VisitContext, and run->Listen needs that context's runtime bus. The editor's bus is not touched
// here; InitZodurEvents does that later.
void GameController::Init(ControllerParts parts) {
    visit_ = std::make_unique<VisitContext>(*this, std::move(parts));
    InstallBlockBehaviours(visit_->heart, visit_->parts.voiceClips);
    visit_->run->Listen();
    // The ring the stage's attachment points light up with (none: they show none).
    pointHighlightPrefab =
        engine::Resources::Load<engine::ObjectTemplate>(POINT_HIGHLIGHT_TEMPLATE);
}

// The one guarded way to the parts. A call before Init gets a logic_error instead of a null
// dereference. The engine callbacks below test visit_ themselves, so on a component without Init
// they do nothing rather than throw.
VisitContext& GameController::visit() const {
    if (!visit_) throw std::logic_error("the creation screen's controller is used before Init");
    return *visit_;
}

void GameController::InitZodurEvents() { visit().editorListeners->Listen(); }

// A null editor is replaced by a NullBlockEditor, so parts.editor is never left empty by this call
// and passing null is a valid way to detach the editor.
void GameController::SetBlockEditor(std::shared_ptr<IBlockEditor> editor) {
    visit().parts.editor = editor ? std::move(editor) : std::make_shared<NullBlockEditor>();
}

HeartMember::Heart& GameController::GetHeart() { return visit().heart; }

IBlockEditor& GameController::GetBlockEditor() { return visit().editor(); }

void GameController::SetHeartStopHandleListening(bool listening) {
    visit().run->SetHeartStopHandleListening(listening);
}

// The runtime advances here and not in Update, so its tick follows the engine's fixed step and not
// the frame rate.
void GameController::FixedUpdate() {
    if (visit_) visit_->run->FixedStep();
}

// Passes the same realtimeSinceStartup clock from which RunControl::HeartStopHandle computes its
// closing time. The two must stay on one clock, or the comparison in Frame means nothing.
void GameController::Update() {
    if (visit_) visit_->run->Frame(engine::Engine::Current().time().realtimeSinceStartup);
}

// Only the listeners go here; visit_ itself lives on until the destructor. RunControl::Unlisten
// copes with a runtime that has already gone.
void GameController::OnDestroy() {
    if (!visit_) return;
    visit_->run->Unlisten();
    visit_->editorListeners->Unlisten();
}

// ---- statuses ----

void GameController::EnterEditing() { visit().status.EnterEditing(); }
void GameController::EnterRunning() { visit().status.EnterRunning(); }
void GameController::EnterEnding() { visit().status.EnterEnding(); }
void GameController::EnterRemoving() { visit().status.EnterRemoving(); }
void GameController::EnterEditingHandler() { visit().status.EnterEditingHandler(); }
// The debug entries go to the run part, not to the status machine like the ones above, because
// RunControl sets the DEBUGGING status itself while it prepares the stage.
void GameController::EnterDebugging() { visit().run->EnterDebugging(); }

// The editor translates its block into a BlockDescription first. If it has none to give, no debug
// run starts and the status stays as it was.
void GameController::EnterDebugging(const Zodur::Block& targetBlock) {
    if (auto block = visit().editor().DescribeBlock(targetBlock))
        visit().run->EnterDebugging(*block);
}

// Runs the list as given and leaves debugMode at its last value; the other two overloads set it to
// SECTION or SINGLE before they reach this same path.
void GameController::EnterDebugging(const HeartStruct::BlockList& compiledBlocks) {
    visit().run->EnterDebugging(compiledBlocks);
}

void GameController::Restart() { visit().run->Restart(); }
void GameController::StopHeart() { visit().run->StopHeart(); }

// ---- runs ----

std::vector<HeartStruct::CompiledEntity> GameController::PreProcess(const KScene& scene) const {
    return visit().run->PreProcess(scene);
}
void GameController::SendOnEnterSceneAction(const std::string& kActorName) {
    visit().run->SendOnEnterSceneAction(kActorName);
}
void GameController::SendKActorClickedAction(const std::string& name) {
    visit().run->SendKActorClickedAction(name);
}
bool GameController::SelectRunningScene(const std::string& sceneID) {
    return visit().run->SelectRunningScene(sceneID);
}
// Null when no scene is current or none has the neighbouring index, so callers must check before
// use; the same holds for GetPrevScene.
KScene* GameController::GetNextScene() const { return visit().run->GetNextScene(); }
KScene* GameController::GetPrevScene() const { return visit().run->GetPrevScene(); }

// ---- interactability ----

void GameController::SetStageInteractable(bool interactable) {
    visit().status.SetStageInteractable(interactable);
}
void GameController::SetZodurInteractable(bool interactable) {
    visit().status.SetZodurInteractable(interactable);
}
void GameController::SetMaterialLibInteractable(bool interactable) {
    visit().status.SetMaterialLibInteractable(interactable);
}
void GameController::SetWorkspaceBlocking(bool blocking) {
    visit().status.SetWorkspaceBlocking(blocking);
}
void GameController::SetSceneObjectsInteractable(bool interactable) {
    visit().status.SetSceneObjectsInteractable(interactable);
}
// A static call that needs no visit_, so unlike its neighbours it also works before Init. It acts
// on the table it is handed, not on the actors of the open project.
void GameController::SetKActorsClickable(bool clickable, const KActorTable& kActors) {
    StatusMachine::SetKActorsClickable(clickable, kActors);
}
void GameController::SetAllKActorActive(bool active, const KActor* excludeTarget) {
    visit().status.SetAllKActorActive(active, excludeTarget);
}
void GameController::SetSceneInteractableForRecording(bool active, KActor* target) {
    visit().status.SetSceneInteractableForRecording(active, target);
}

// ---- scenes ----

void GameController::AddScene() { visit().scenes.AddScene(); }
KScene* GameController::CreateScene(const std::string& name) {
    return visit().scenes.CreateScene(name);
}
void GameController::SetDefaultScene(const std::string& sceneId) {
    visit().scenes.SetDefaultScene(sceneId);
}
// Goes to the scenes part alone. To change scene during a run use SelectRunningScene, which also
// resets the scene being left and switches the runtime's group.
void GameController::SelectScene(const std::string& sceneID) {
    visit().scenes.SelectScene(sceneID);
}
void GameController::RemoveScene(const std::string& sceneID) {
    visit().scenes.RemoveScene(sceneID);
}

// ---- actors ----

const KActorTable& GameController::GetAllKActors() { return visit().actors.All(); }
KActor* GameController::GetCurrentKActor() { return visit().actors.Current(); }
void GameController::SetCurrentKActor(KActor* obj) { visit().actors.SetCurrent(obj); }
void GameController::SaveCurrentKActorsBlockData() { visit().actors.SaveCurrentKActorsBlockData(); }
void GameController::UpdateEventPanel(bool recordPosition) {
    visit().actors.UpdateEventPanel(recordPosition);
}

KActor* GameController::CreateActor(const std::string& resName, const std::string& name,
                                    const std::string& dressName, const glm::vec3& position,
                                    const glm::vec3& scale, const glm::quat& rotation) {
    return visit().actors.Create(resName, name, dressName, position, scale, rotation);
}

KActor* GameController::AddKActor(const std::string& resName, const std::string& name,
                                  const std::string& dressName, const glm::vec3& position,
                                  const glm::vec3& scale, const glm::quat& rotation) {
    return visit().actors.Add(resName, name, dressName, position, scale, rotation);
}

// Despite its name this overload goes to actors.Create, not actors.Add. The fresh id serves as the
// actor's name and the empty string stands for no dress.
KActor* GameController::AddKActor(const std::string& resName, const glm::vec3& position,
                                  const glm::vec3& scale, const glm::quat& rotation) {
    return visit().actors.Create(resName, engine::NewGuid(), "", position, scale, rotation);
}

void GameController::CopyKActor() { visit().actors.Copy(); }
void GameController::RemoveKActor(KActor& kActor) { visit().actors.Remove(kActor); }
void GameController::UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate) {
    visit().actors.UpdateKActorsChildInfo(kActor, onlyUpdate);
}

// ---- stage picks and recordings ----

void GameController::StartPicking(PickingParams pickingParams) {
    visit().requests.StartPicking(std::move(pickingParams));
}
void GameController::StartRecording(KActor& target, PickCallback cb) {
    visit().requests.StartRecording(target, std::move(cb));
}
void GameController::StartScaling(KActor* target, PickCallback cb) {
    visit().requests.StartScaling(target, std::move(cb));
}
bool GameController::IsLookAtPickOpen() { return visit().screen().IsLookAtPickOpen(); }
void GameController::HideInteractionPanel() { visit().screen().ShowInteractionPanel(false); }
void GameController::ShowInteractionPanel() { visit().screen().ShowInteractionPanel(true); }

float GameController::GetBlockEditorScreenWidth() {
    return visit().screen().BlockEditorScreenWidth();
}

// The dressIcon hook among the parts is optional. When it is unset, the contract's own
// implementation answers; when it is set, its result is returned as it is, with no second try.
std::shared_ptr<engine::Sprite> GameController::LoadDressPreviewIcon(const std::string& dressName) {
    const auto& dressIcon = visit().parts.dressIcon;
    return dressIcon ? dressIcon(dressName) : IGameController::LoadDressPreviewIcon(dressName);
}

bool GameController::IsInterfaceAt(glm::vec2 screenPoint) {
    return visit().screen().IsInterfaceAt(screenPoint);
}

std::optional<StageLayout> GameController::GetStageLayout() {
    return visit().screen().StageLayoutNow();
}
