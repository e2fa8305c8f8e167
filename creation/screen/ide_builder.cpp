/*
 * Assembles the creation screen and joins its parts. Build makes the layout and the block editor
 * first, since the editor's real width places the right panel, the remove button and the library
 * button. It then fills in the controller's parts, moves them into the controller, and only then
 * hands the controller to the buttons, the library, the scene list and the debugging trigger,
 * which were built without it. Start runs later, once the builder's fields are set, and wires the
 * start and back buttons.
 */
#include "creation/screen/ide_builder.h"

#include "blocks/toolbox/block_config_manager.h"
#include "creation/controller/game_controller.h"
#include "creation/editor_host/workspace_block_editor.h"
#include "creation/screen/ide_layout.h"
#include "creation/screen/ide_screen_parts.h"
#include "creation/screen/k_components.h"
#include "creation/screen/library/material_lib.h"
#include "creation/screen/library/material_lib_layout.h"
#include "creation/screen/library/ui_character_panel.h"
#include "creation/screen/recording/recording_layout.h"
#include "creation/screen/scenes/scene_panel.h"
#include "creation/screen/ui_phone_adaptation.h"
#include "editor/blocks/block_configs.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/layout/editor_layout.h"
#include "editor/workspace/workspace.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/helpers/screen_tool.h"
#include "framework/ui/back_button.h"
#include "projects/qup_manager.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/stage_controller.h"

IDEBuilder* IDEBuilder::Build(ControllerParts parts, Previews previews) {
    const bool phone = !ScreenTool::IsTablet();
    IDELayout layout = BuildIDELayout(phone);
    KComponents& registry = *KComponents::GetInstance();

    // The block editor on the right, as wide as the right panel.
    Zodur::EditorParts editor = Zodur::BuildBlockEditor(*layout.canvas);
    // Replaces the width the layout guessed. With an editor 400 units wide, the remove button's
    // right edge goes to 412 units from the screen's right, 12 clear of the panel.
    const float editorWidth = engine::RectTransform::Of(*editor.root)->sizeDelta().x;
    layout.rightPanel->SetWidth(editorWidth);
    editor.root->transform().SetParent(&layout.rightPanel->transform(), false);
    engine::RectTransform::Of(*layout.removeButton->gameObject())
        ->SetAnchoredPositionX(-(editorWidth + 12.0f));
    editor.configs->Register(BlockConfigManager::GetInstance()->configs);
    editor.host->brighterMaterial = registry.brighterMaterial;
    layout.rightPanel->zodurWrapper = editor.host;
    editor.host->mask = editor.mask;
    editor.host->SetLayer();
    registry.SetWorkspace(editor.workspace);
    registry.SetZodurWrapper(editor.host);
    registry.SetZodurWrapperMask(editor.mask);
    // The event tabs and the step-debugging display come with the editor; its
    // debugging trigger starts the controller's run of the shown tab, below.
    auto editorView = std::make_shared<WorkspaceBlockEditor>(editor);
    // The controller gets the editor view through parts; the local pointer is kept because the
    // debugging trigger can be set only once the controller exists.
    parts.editor = editorView;

    ScenePanel::Main* scenes = ScenePanel::BuildScenePanel(*layout.editingPanel, phone);
    scenes->sounds = parts.sounds;
    scenes->previews = std::move(previews.store);
    scenes->deletePreview = std::move(previews.remove);
    registry.SetScenePanel(scenes);
    parts.sceneList = std::make_shared<ScenePanel::ScenePanelList>(*scenes);
    parts.screen = std::make_shared<IDEScreenParts>();
    // Copied now because parts is moved into the controller below, while the buttons' handles
    // still need the sounds.
    std::shared_ptr<IStageSounds> sounds = parts.sounds;

    registry.SetInteractionPanel(layout.interactionPanel);
    registry.HideInteractionPanel();
    registry.SetStageController(layout.stage);
    registry.SetEditingPanel(layout.editingPanel);
    registry.SetEndingPanel(layout.endingPanel->gameObject());
    registry.SetRunningPanel(layout.runningPanel);
    registry.SetRemoveButton(layout.removeButton);
    registry.SetSceneButton(layout.sceneButton);
    registry.SetRightPanel(layout.rightPanel);

    // The material library shares the right panel; its button stands below the remove button.
    MaterialLibLayout library = BuildMaterialLib(
        *layout.rightPanel, layout.editingPanel->transform(), {-(editorWidth + 12.0f), -92.0f});
    library.lib->editor = editor.host;
    library.characters->sounds = parts.sounds;
    library.characters->save = [] { return Zorvat::Common::QupManager::Instance().Save(); };
    layout.rightPanel->materialLib = library.lib;
    registry.SetMaterialLib(library.lib);
    registry.SetMaterialLibMask(library.mask);
    InstallRecording(*layout.canvas, phone);

    // The stage panel learns the editor's width, and the cameras their layouts.
    engine::Canvas::ForceUpdateCanvases();
    engine::Ref<Zodur::ZodurWrapper> host = editor.host;
    // Sets the editor up, then reports its width, or 0 when the editor is gone. The Ref is
    // captured by value, since the editor struct here ends with Build.
    layout.stage->initBlockEditor = [host] {
        if (!host) return 0.0f;
        host->Init();
        return host->GetWidth();
    };
    // Every rect is set before Init, which gets the canvas's scale factor as the forced update
    // left it.
    if (phone) {
        auto* adaptation = layout.canvas->AddComponent<UIPhoneAdaptation>();
        adaptation->stage = engine::RectTransform::Of(*layout.stage->gameObject());
        adaptation->sceneButton = engine::RectTransform::Of(*layout.sceneButton->gameObject());
        adaptation->startButton = engine::RectTransform::Of(*layout.startButton->gameObject());
        adaptation->backButton = engine::RectTransform::Of(*layout.backButton->gameObject());
        adaptation->removeButton = engine::RectTransform::Of(*layout.removeButton->gameObject());
        adaptation->materialLibButton =
            engine::RectTransform::Of(*library.libraryButton->gameObject());
        adaptation->zodurPanel = engine::RectTransform::Of(*editor.root);
        adaptation->Init(layout.canvas->GetComponent<engine::Canvas>()->scaleFactor());
    }
    auto* cameras = Zorvat::CameraManager::CameraManager::GetInstance();
    // Set before Init, so the stage is already there when the cameras are set up; the scene camera
    // is asked for only afterwards.
    cameras->stageController = layout.stage;
    cameras->Init();
    // Taps on the stage reach the actors, the ground and the sky through the scene camera.
    if (engine::Camera* eye = cameras->sceneCamera())
        if (!eye->gameObject()->GetComponent<engine::PhysicsRaycaster>())
            eye->gameObject()->AddComponent<engine::PhysicsRaycaster>();

    // Moves parts away: its editor, sceneList and screen must be filled in before this line, and
    // nothing may read it after.
    GameController* controller = GameController::Create(std::move(parts));
    controller->InitZodurEvents();
    // The trigger tests a Ref, so a debugging request that comes after the controller is gone does
    // nothing.
    engine::Ref<GameController> debugged = controller;
    editorView->SetDebugTrigger([debugged] {
        if (debugged) debugged->EnterDebugging();
    });
    const ScreenHandles handles{controller, sounds};
    AssignHandles(layout, handles);
    library.lib->handles = handles;
    library.lib->Init(layout.canvas->GetComponent<engine::Canvas>()->scaleFactor(),
                      layout.rightPanel);
    scenes->controller = controller;

    // Start reads these fields on the first frame, so they must be filled in before Build returns.
    auto* builder = layout.canvas->AddComponent<IDEBuilder>();
    builder->startButton = layout.startButton;
    builder->backButton = layout.backButton;
    builder->controller = controller;
    builder->uICharacterPanel = library.characters;
    controller->EnterEditing();
    return builder;
}

void IDEBuilder::Start() {
    // The listeners take Refs by value and test them, so a tap that comes after the controller or
    // this builder is gone is ignored.
    engine::Ref<GameController> run = controller;
    if (startButton)
        startButton->onClick().AddListener([run] {
            if (run) run->EnterRunning();
        });
    engine::Ref<IDEBuilder> self = this;
    if (backButton)
        backButton->AddClickEvent([self] {
            if (!self) return;
            // Locked before onBack runs, so a second tap cannot start leaving twice while the
            // first is at work. Nothing here unlocks it.
            if (self->backButton) self->backButton->SetInteractable(false);
            if (self->onBack) self->onBack();
        });
    if (uICharacterPanel)
        uICharacterPanel->Init(Zorvat::Common::QupManager::Instance().GetMaterailLibInfo().actors);
    // The shelf is filled above this check, so it does not depend on a controller; entering
    // editing does.
    if (!controller) return;
    controller->EnterEditing();
    controller->UpdateEventPanel(false);
}
