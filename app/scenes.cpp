/*
 * Registers the templates and then one builder for each of the four scenes. Run calls this before
 * it loads "Start", so the templates are in place when a builder first runs. Control then passes
 * from the start scene to the lobby through SceneManager, and each later scene load runs its
 * builder again.
 */
#include <memory>

#include "app/app.h"
#include "app/creation_screen.h"
#include "app/lobby.h"
#include "dressup/dress_up_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/shadow_capture.h"
#include "framework/ui/k_alert_controller.h"
#include "screens/dressup/dress_room.h"
#include "screens/dressup/dress_room_templates.h"
#include "screens/lobby/lobby_templates.h"
#include "stage/actor/actor_templates.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"

namespace app {

// The app's first scene only hands over to the lobby, the first scene that
// shows pages.
void RegisterScenes() {
    using Zorvat::Common::SceneManager;
    RegisterActorTemplates();
    RegisterMarkerTemplates();
    RegisterTerrainTemplates();
    RegisterSceneTemplate();
    RegisterAlertTemplates();
    ShadowCapture::RegisterTemplate();
    RegisterLobbyTemplates();
    Zorvat::DressUP::RegisterDressUpTemplates();
    RegisterDressRoomTemplates();
    auto& scenes = engine::Scenes();
    scenes.Register(SceneManager::START, [](engine::Scene&) {
        engine::Log::Info("Start scene: loading the lobby");
        SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
    });
    // One start-up per registration, that is per run of the app.
    auto lobby = std::make_shared<Lobby>();
    // The builder holds a share of the one Lobby, so its record of having started survives from
    // visit to visit. A Lobby made inside the builder would start the app's services again on
    // every return.
    scenes.Register(SceneManager::LOBBY, [lobby](engine::Scene&) {
        engine::Log::Info("Lobby scene loaded");
        lobby->Enter();
    });
    scenes.Register(SceneManager::IDE, [](engine::Scene&) {
        engine::Log::Info("IDE scene loaded");
        // The returned controller is not needed here, as the screen's builder owns it.
        BuildCreationScreen();
    });
    scenes.Register(SceneManager::DRESS_UP, [](engine::Scene&) {
        engine::Log::Info("DressUp scene loaded");
        dress_room::BuildDressRoom();
    });
}

}  // namespace app
