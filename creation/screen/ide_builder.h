#pragma once
// Builds the creation screen in the scene just loaded and starts it.
//
// Build makes the screen's canvas with the stage panel, the block editor and
// the material library in the right panel, the editing panel (start, back,
// scene and library buttons, the scene list), the remove button and the
// running and ending panels; makes the controller with the scene list and the
// screen's parts; registers the parts in KComponents; lays the stage out and
// enters editing. The project store then fills the controller's scenes. On
// the screen's first frame (Start) the start and back buttons are wired, the
// character shelf is filled with the project's characters and editing is
// entered again, now with the project's scenes.
#include <functional>
#include <memory>
#include <string>

#include "creation/controller/controller_parts.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class BackButton;
class ScenePreviewStore;
class GameController;
class RightPanel;
class StageController;
class UIButton;
class UICharacterPanel;

class IDEBuilder : public engine::Component {
  public:
    engine::Ref<UIButton> startButton;
    engine::Ref<BackButton> backButton;
    engine::Ref<GameController> controller;
    engine::Ref<UICharacterPanel> uICharacterPanel;  // filled with the project's characters
    // What the back button does after locking itself (the app saves the
    // project and loads the lobby); none: nothing more.
    std::function<void()> onBack;

    // The open project's scene previews: read (none: no previews) and deleted
    // with their scene (none: nothing is deleted).
    struct Previews {
        std::shared_ptr<ScenePreviewStore> store;
        std::function<void(const std::string& sceneId)> remove;
    };

    // The whole screen on a new canvas "WSCanvas" of the active scene. The
    // builder fills in parts' editor, sceneList and screen.
    static IDEBuilder* Build(ControllerParts parts, Previews previews = {});

  protected:
    void Start() override;
};
