/*
 * Saves the open project only while the current controller is in EDITING; with no controller or in
 * another status it does nothing.
 */
#include "app/pause.h"

#include "projects/qup_manager.h"
#include "stage/controller/game_controller_contract.h"

namespace app {

void SaveOnPause() {
    IGameController* controller = IGameController::Current();
    if (!controller || controller->GetProjectStatus() != ProjectStatus::EDITING) return;
    Zorvat::Common::QupManager::Instance().Save();
}

}  // namespace app
