/*
 * Plays a whole scene as one step. Start loads the scene's program into the heart and runs it, the
 * heart's idle event calls Finish, and Finish stops the heart, resets the scene and reports the
 * end a frame later. The controller's own stop handling is off for the whole run.
 */
#include "lessons/guides/running_guide.h"

#include <algorithm>

#include "creation/controller/game_controller.h"
#include "editor/blocks/block.h"
#include "engine/core/log.h"
#include "framework/core/timer_helper.h"
#include "runtime/event_bus.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"

namespace lessons {

RunningGuide::RunningGuide(GuideMask& mask, const GuideEntry& entry, const std::string& sceneId,
                           GuideScreen screen)
    : GuideBase(mask, screen), targetBlocks(entry.Texts("TargetBlocks")) {
    KScene* scene = nullptr;
    if (GameController* screenController = controller.get()) {
        auto found = screenController->allKScenes.find(sceneId);
        if (found != screenController->allKScenes.end()) scene = found->second.get();
    }
    // An unknown scene fails while the step is being built, so Start never has to report it.
    if (!scene)
        throw GuideFileError(entry.place() + " runs the scene " + sceneId +
                             ", which the lesson project does not have");
    currentScene = scene;
}

void RunningGuide::Start(std::function<void()> finish) {
    GuideBase::Start(std::move(finish));
    GameController* screen = controller.get();
    KScene* scene = currentScene.get();
    // Finish copes with a missing controller or scene, so the lesson still moves on.
    if (!screen || !scene) return Finish(true);
    // What the child has just built in the editor is part of the run.
    if (screen->GetProjectStatus() == ProjectStatus::EDITING) screen->SaveCurrentKActorsBlockData();
    screen->SetHeartStopHandleListening(false);
    SetOverlayAlpha(0.0f);
    SetUIActive(false);
    screen->StopHeart();
    scene->EnterRunning();
    HeartMember::Heart& heart = screen->GetHeart();
    // Load and SetRunningGroup must get the same name, or the loaded program would not be the
    // group that runs.
    const std::string group = scene->gameObject()->name;
    heart.runtimeManager.Load(screen->PreProcess(*scene), group);
    heart.runtimeManager.SetRunningGroup(group);
    heart.runtimeManager.Run();
    // The enter-scene events go out after Run, when the program that answers them is loaded and
    // running.
    for (const auto& entry : scene->GetAllKActorInOrder()) {
        screen->SendOnEnterSceneAction(entry.id);
        KActor* actor = entry.actor.get();
        // An actor attached to another one has its own navigation turned off for the run.
        if (actor && actor->GetParentInfo().kActor) actor->SetNavAgentEnabled(false);
    }
    // Registered last, so an idle event during the set-up above does not end the step.
    AddHeartIdleListener();
}

void RunningGuide::SetUIActive(bool active) {
    WhenToolboxReady([this, active] {
        GuideBase::SetUIActive(active);
        GameController* screen = controller.get();
        if (!screen) return;
        if (!active) screen->GetBlockEditor().ResetEvents();
        screen->SetZodurInteractable(active);
        // Picks the blocks whose type is not listed: with "a" and "b" as targets, "c" is picked
        // and "a" is not. An empty list picks every block.
        ShowToolboxBlocks(active, [this](const Zodur::Block& block) {
            return std::find(targetBlocks.begin(), targetBlocks.end(), block.type) ==
                   targetBlocks.end();
        });
    });
}

void RunningGuide::AddHeartIdleListener() {
    GameController* screen = controller.get();
    if (!screen || listening_) return;
    listening_ = true;
    screen->GetHeart().eventBus.idle.AddListener({this, &RunningGuide::OnIdle});
}

void RunningGuide::OnIdle(HeartMember::Event<HeartStruct::EmptyArgs>&,
                          const HeartStruct::EmptyArgs&) {
    Finish(true);
}

void RunningGuide::Finish(bool reActiveUI) {
    // Guards against a second idle event, or one caused by stopping the heart below.
    if (finished_) return;
    finished_ = true;
    GuideBase::Finish(reActiveUI);
    SetUIActive(reActiveUI);
    // Comes before StopHandler, so the controller's stop handling is still off while this run is
    // stopped.
    if (GameController* screen = controller.get()) screen->StopHeart();
    StopHandler();
    // The idle send that ended the run is still under way: the next step
    // starts on the next frame, outside the runtime's tick.
    std::weak_ptr<GuideBase> self = weak_from_this();
    TimerHelper::GetInstance()->WaitFrame(1, [self] {
        if (auto step = std::static_pointer_cast<RunningGuide>(self.lock())) step->CallOnFinish();
    });
}

void RunningGuide::StopHandler() {
    GameController* screen = controller.get();
    if (!screen) return;
    screen->GetBlockEditor().HideWaitClock();
    screen->SetHeartStopHandleListening(true);
    if (listening_) {
        listening_ = false;
        screen->GetHeart().eventBus.idle.RemoveListener({this, &RunningGuide::OnIdle});
    }
    // Reset comes last, once the heart has stopped and the idle listener is off.
    if (KScene* scene = currentScene.get()) scene->Reset();
}

}  // namespace lessons
