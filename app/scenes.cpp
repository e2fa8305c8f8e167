#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/audio_startup.h"
#include "framework/scene_manager.h"
#include "framework/thread_tool.h"
#include "stage/actor_templates.h"
#include "stage/face_config_loader.h"

namespace app {

// The app's first scene only hands over to the lobby, the first scene that
// shows pages.
void RegisterScenes() {
    using Zorvat::Common::SceneManager;
    RegisterActorTemplates();
    auto& scenes = engine::Scenes();
    scenes.Register(SceneManager::START, [](engine::Scene&) {
        engine::Log::Info("Start scene: loading the lobby");
        SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
    });
    scenes.Register(SceneManager::LOBBY, [](engine::Scene&) {
        engine::Log::Info("Lobby scene loaded");
        ThreadTool::GetInstance()->Init();
        FaceConfigLoader::GetInstance()->Init();
        audio_startup::PlayLobbyMusic();
    });
    scenes.Register(SceneManager::IDE,
                    [](engine::Scene&) { engine::Log::Info("IDE scene loaded"); });
    scenes.Register(SceneManager::DRESS_UP,
                    [](engine::Scene&) { engine::Log::Info("DressUp scene loaded"); });
}

}  // namespace app
