#pragma once
// Everything one visit of the creation screen's controller is made of: the
// parts it was handed (neutral forms for those left out), the runtime facade,
// and its own parts, each handed this context and reaching the others through
// it. The controller owns one; it goes with the controller.
#include <memory>

#include "creation/controller/actor_operations.h"
#include "creation/controller/controller_parts.h"
#include "creation/controller/editor_listeners.h"
#include "creation/controller/run_control.h"
#include "creation/controller/scene_operations.h"
#include "creation/controller/stage_requests.h"
#include "creation/controller/status_machine.h"
#include "runtime/heart.h"
#include "stage/controller/game_controller_contract.h"

class VisitContext {
  public:
    VisitContext(IGameController& controller, ControllerParts parts);
    VisitContext(const VisitContext&) = delete;
    VisitContext& operator=(const VisitContext&) = delete;

    IGameController& controller;  // its fields: status, debug mode, scenes, pick
    ControllerParts parts;        // every one filled in
    HeartMember::RuntimeContext& runtime;
    HeartMember::Heart heart;

    StatusMachine status{*this};
    ActorOperations actors{*this};
    SceneOperations scenes{*this};
    StageRequests requests{*this};
    std::shared_ptr<RunControl> run = std::make_shared<RunControl>(*this);
    std::shared_ptr<EditorListeners> editorListeners = std::make_shared<EditorListeners>(*this);

    IBlockEditor& editor() const { return *parts.editor; }
    ISceneList& sceneList() const { return *parts.sceneList; }
    IScreenParts& screen() const { return *parts.screen; }
    IStageSounds& sounds() const { return *parts.sounds; }
    KScene* scene() const { return controller.GetCurrentKScene(); }
    ProjectStatus projectStatus() const { return controller.projectStatus; }
};
