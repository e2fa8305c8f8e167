/*
 * Tracks the current creation screen controller in the engine's object store and supplies neutral
 * answers for operations a screen has not overridden. The constructor writes the slot, the
 * destructor clears it, and Current reads it. The default operations log their call and change no
 * state.
 */
#include "stage/controller/game_controller_contract.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "stage/scene/k_scene.h"

namespace {

// The engine's slot for the newest controller.
struct CurrentController {
    IGameController* controller = nullptr;
};

// Null without a running engine or without a stored slot, so a controller may be destroyed after
// the engine is gone; callers check the result.
CurrentController* Slot() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Services::Current().objects().Find<CurrentController>();
}

void Unanswered(const char* operation) {
    engine::Log::Warning("The creation screen does not answer {}; the answer is neutral",
                         operation);
}

}  // namespace

IGameController::IGameController() {
    engine::Services::Current().objects().Get<CurrentController>().controller = this;
}

IGameController::~IGameController() {
    CurrentController* slot = Slot();
    // Cleared just when it still names this controller: if B was constructed after A, destroying A
    // leaves B current.
    if (slot && slot->controller == this) slot->controller = nullptr;
}

IGameController* IGameController::Current() {
    CurrentController* slot = Slot();
    return slot ? slot->controller : nullptr;
}

void IGameController::SetCurrentScene(KScene* scene) { currentKScene = scene; }

void IGameController::HideInteractionPanel() { Unanswered("HideInteractionPanel"); }
void IGameController::ShowInteractionPanel() { Unanswered("ShowInteractionPanel"); }

float IGameController::GetBlockEditorScreenWidth() {
    Unanswered("GetBlockEditorScreenWidth");
    return 0.0f;
}

bool IGameController::IsLookAtPickOpen() {
    Unanswered("IsLookAtPickOpen");
    return false;
}

void IGameController::StartScaling(KActor*, PickCallback) {
    // The callback is dropped, not called with an empty value, so a caller must not wait for it.
    engine::Log::Error("No scale panel to ask for a scale");
}

std::shared_ptr<engine::Sprite> IGameController::LoadDressPreviewIcon(const std::string&) {
    Unanswered("LoadDressPreviewIcon");
    return nullptr;
}

bool IGameController::IsInterfaceAt(glm::vec2) {
    Unanswered("IsInterfaceAt");
    return false;
}

std::optional<StageLayout> IGameController::GetStageLayout() {
    // An empty optional tells the caller that there is no layout, which a default StageLayout with
    // its scale of 1 would not.
    Unanswered("GetStageLayout");
    return std::nullopt;
}
