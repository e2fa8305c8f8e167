#include "engine/engine.h"
#include "engine/log.h"
#include "app/app.h"

namespace app {

void RegisterScenes() {
    auto& scenes = engine::Scenes();
    scenes.Register("Start", [](engine::Scene&) {
        engine::Log::Info("Start scene: loading the lobby");
        engine::Scenes().LoadSceneAsync("Lobby");
    });
    scenes.Register("Lobby", [](engine::Scene&) { engine::Log::Info("Lobby scene loaded"); });
    scenes.Register("IDE", [](engine::Scene&) { engine::Log::Info("IDE scene loaded"); });
    scenes.Register("DressUp", [](engine::Scene&) { engine::Log::Info("DressUp scene loaded"); });
}

}  // namespace app
