#pragma once
// Builds the creation screen ("IDE") in the scene just loaded: the stage
// camera, then the whole screen and its controller (IDEBuilder), handed the
// app's sounds, the open project's voice clips and scene previews, and the
// toolbox's tap sounds. Its back button saves the project and loads the lobby.
// The project store then fills the controller's scenes through its contract.
class GameController;

namespace app {

GameController* BuildCreationScreen();

}  // namespace app
