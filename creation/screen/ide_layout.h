#pragma once
// The creation screen's layout: the canvas "WSCanvas" and the fixed objects
// on it, by the names the registry finds them by. The stage panel sits left
// of the right panel (which hosts the block editor); the running panel lies
// on the stage, so its buttons follow the stage into the running layout; the
// ending panel covers the screen.
#include "creation/screen/play/play_controls.h"

class BackButton;
class StageController;

struct IDELayout {
    engine::GameObject* canvas = nullptr;  // "WSCanvas"
    StageController* stage = nullptr;      // "Stage"
    RightPanel* rightPanel = nullptr;
    engine::GameObject* editingPanel = nullptr;
    engine::GameObject* interactionPanel = nullptr;
    UIButton* startButton = nullptr;
    BackButton* backButton = nullptr;
    SceneButton* sceneButton = nullptr;
    RemoveButton* removeButton = nullptr;
    RunningPanel* runningPanel = nullptr;
    EndingPanel* endingPanel = nullptr;
};

// The layout for a tablet or, with phone, a phone-shaped screen; the right
// panel is as wide as the block editor will be.
IDELayout BuildIDELayout(bool phone);
// Hands every widget the controller and the sounds, and binds their buttons.
void AssignHandles(const IDELayout& layout, const ScreenHandles& handles);
