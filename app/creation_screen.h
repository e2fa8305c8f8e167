#pragma once
// Builds the creation screen ("IDE") in the scene just loaded: the stage
// camera and the screen's controller, handed the app's sounds, the open
// project's voice clips and scene previews, and the toolbox's tap sounds.
// The project store then fills the controller's scenes through its contract.
class GameController;

namespace app {

GameController* BuildCreationScreen();

}  // namespace app
