/*
 * Wires the creation screen out of callbacks that look up the app's singletons when called, so
 * they can be handed over before the screen's own objects exist. BuildCreationScreen makes the
 * camera and event system, fills the controller's parts and the preview hooks, then moves both
 * into IDEBuilder::Build. One sounds object is shared by the controller's parts and the back
 * button, whose handler silences it after asking for the lobby and saving.
 */
#include "app/creation_screen.h"

#include <filesystem>
#include <memory>

#include "blocks/toolbox/block_config_manager.h"
#include "creation/controller/game_controller.h"
#include "creation/screen/ide_builder.h"
#include "creation/screen/k_components.h"
#include "creation/screen/scenes/scene_panel.h"
#include "dressup/actor_dress_up_manager.h"
#include "editor/tabs/actor_icon.h"
#include "editor/workspace/workspace.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "framework/core/scene_manager.h"
#include "projects/dress_icon_files.h"
#include "projects/path_helper.h"
#include "projects/qup_asset_manager.h"
#include "projects/qup_manager.h"
#include "projects/scene_preview_files.h"

namespace app {

namespace {

void AddStageCamera() {
    engine::GameObject* eye = engine::GameObject::Create("SceneCamera");
    eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
    eye->tag = engine::Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<engine::Camera>();
}

// Failure never reaches the caller: an id that gives an unsafe path is logged as an error and
// nothing is removed, while a file system failure comes back in the error code and is logged as a
// warning. A preview that does not exist sets no error code, so that case stays silent.
void DeletePreview(const std::string& sceneId) {
    std::error_code failed;
    try {
        std::filesystem::remove(PathHelper::ProjectPreviewPath(sceneId), failed);
    } catch (const projects::UnsafePathError& error) {
        engine::Log::Error("The preview of scene {} is not deleted: {}", sceneId, error.what());
        return;
    }
    if (failed)
        engine::Log::Warning("The preview of scene {} is not deleted: {}", sceneId,
                             failed.message());
}

// Back to the lobby, the open project saved on the way.
void GoBack(IStageSounds& sounds) {
    using Zorvat::Common::QupManager;
    using Zorvat::Common::SceneManager;
    SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
    QupManager::Instance().Save();
    sounds.StopSounds();
}

}  // namespace

GameController* BuildCreationScreen() {
    AddStageCamera();
    // Made only when there is no current event system, so one that exists is kept and not doubled.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    ControllerParts parts;
    auto sounds = std::make_shared<FrameworkStageSounds>();
    parts.sounds = sounds;
    parts.voiceClips = [](const std::string& id) {
        return QupAssetManager::GetInstance()->GetAudio(id);
    };
    parts.deleteVoiceClip = [](const std::string& id) {
        QupAssetManager::GetInstance()->DeleteAudio(id);
    };
    parts.dress = [](KActor& actor, const std::string& dressName) {
        ActorDressUpManager::GetInstance()->DressActor(actor, dressName);
    };
    // Read at the size of the actor icon on the block editor's tabs.
    parts.dressIcon = [](const std::string& dressName) {
        // Looked up on each call, since this lambda is made before the screen is built. Without a
        // workspace or an actor icon in it, the size passed on is 0 by 0.
        Zodur::Workspace* workspace = KComponents::GetInstance()->GetWorkspace();
        auto* icon = workspace
                         ? workspace->gameObject()->GetComponentInChildren<Zodur::ActorIcon>(true)
                         : nullptr;
        return LoadDressIcon(dressName, icon ? icon->IconSize() : glm::vec2(0.0f));
    };
    parts.toolboxClickSounds = BlockConfigManager::GetInstance()->GetBlockEffectConfigDict();
    IDEBuilder::Previews previews;
    // Read at the size of a scene-list item.
    previews.store = std::make_shared<ScenePreviewFiles>([] {
        // The panel is also looked up per call; until there is one, the item size is 0 by 0.
        ScenePanel::Main* list = KComponents::GetInstance()->GetScenePanel();
        return list ? list->GetKSceneItemSize() : glm::vec2(0.0f);
    });
    previews.remove = DeletePreview;
    IDEBuilder* builder = IDEBuilder::Build(std::move(parts), std::move(previews));
    // The handler keeps its own share of the sounds, because parts has been moved from by now and
    // the sounds must still exist when the button is pressed.
    builder->onBack = [sounds] { GoBack(*sounds); };
    // The builder keeps ownership; the caller gets a borrowed pointer and must not delete it.
    return builder->controller.get();
}

}  // namespace app
