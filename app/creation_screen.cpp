#include "app/creation_screen.h"

#include <memory>

#include "blocks/toolbox/block_config_manager.h"
#include "creation/controller/game_controller.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "projects/qup_asset_manager.h"
#include "projects/scene_preview_files.h"

namespace app {

namespace {

// The picture size of a scene-list item, in pixels, until the scene list is on screen.
constexpr glm::vec2 SCENE_ITEM_SIZE{192.0f, 144.0f};

void AddStageCamera() {
    engine::GameObject* eye = engine::GameObject::Create("SceneCamera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    eye->tag = engine::Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<engine::Camera>();
}

}  // namespace

GameController* BuildCreationScreen() {
    AddStageCamera();
    ControllerParts parts;
    parts.sounds = std::make_shared<FrameworkStageSounds>();
    parts.sceneList = std::make_shared<SceneList>(
        std::make_shared<ScenePreviewFiles>([] { return SCENE_ITEM_SIZE; }));
    parts.voiceClips = [](const std::string& id) {
        return QupAssetManager::GetInstance()->GetAudio(id);
    };
    parts.deleteVoiceClip = [](const std::string& id) {
        QupAssetManager::GetInstance()->DeleteAudio(id);
    };
    parts.toolboxClickSounds = BlockConfigManager::GetInstance()->GetBlockEffectConfigDict();
    GameController* controller = GameController::Create(std::move(parts));
    controller->InitZodurEvents();
    controller->EnterEditing();
    return controller;
}

}  // namespace app
