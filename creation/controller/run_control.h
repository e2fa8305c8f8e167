#pragma once
// Runs and debug runs of the story over the block runtime. A run compiles
// every scene into one group each, plays the current scene's group and sends
// each actor "onEnterScene"; a debug run steps one block, or the shown
// program, for the current actor with the stage greyed out and the editor's
// debugging display showing each step. However a run ends, the stop handling
// returns the stage to its editing snapshot.
//
// It listens on the runtime's bus (debug, stop, stepStart, stepStop) from
// Listen until Unlisten; the bus holds it weakly, so a listener it leaves
// behind (the one-shot "heart stop handler once") never reaches a dead one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "runtime/event_bus.h"
#include "runtime/heart_structs.h"

class KActor;
class KScene;
class VisitContext;

class RunControl : public std::enable_shared_from_this<RunControl> {
  public:
    // Seconds of real time a debug run that ended by itself stays on screen.
    static constexpr double FINISHED_DEBUG_RUN_SECONDS = 0.5;

    explicit RunControl(VisitContext& visit);

    void Listen();
    void Unlisten();
    // Only the stop handler, while listening (a lesson step takes stops over).
    void SetHeartStopHandleListening(bool listening);

    // Stops a run or debug run by hand; nothing when none is going.
    void StopHeart();
    // Every scene compiled and loaded, the current one played.
    void StartRun();
    std::vector<HeartStruct::CompiledEntity> PreProcess(const KScene& scene) const;
    void SendOnEnterSceneAction(const std::string& kActorName);
    void SendKActorClickedAction(const std::string& name);
    // Only while a normal run plays and for a scene of the project.
    bool SelectRunningScene(const std::string& sceneID);
    KScene* GetNextScene() const;
    KScene* GetPrevScene() const;
    void Restart();

    // The shown program (SECTION), one clicked block (SINGLE), or a list.
    void EnterDebugging();
    void EnterDebugging(const BlockDescription& targetBlock);
    void EnterDebugging(const HeartStruct::BlockList& compiledBlocks);
    void SingleDebugWaitBlock(const BlockDescription& targetBlock);
    void SetActorsDisableInStep(const BlockData& blockData, const std::string& entityId);
    static void SetChildKActorsDisable(KActor& kActor, bool disable);

    // The runtime's tick, once per fixed step.
    void FixedStep();
    // Closes a finished debug run's blocker once its time has come.
    void Frame(double realtimeSinceStartup);

  private:
    using Bus = HeartMember::EventBus;
    void OnDebug(HeartMember::Event<HeartStruct::EmptyArgs>&, const HeartStruct::EmptyArgs&);
    void OnStopOnce(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&);
    void HeartStopHandle(HeartMember::Event<HeartStruct::StopArgs>&,
                         const HeartStruct::StopArgs& args);
    void OnStepStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                     const HeartStruct::StepStartArgs& args);
    void OnStepStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                    const HeartStruct::StepStopArgs& args);
    void CloseDebugRun();
    void SendAction(const std::string& actorId, const char* eventType);
    Bus& bus() const;

    // Whether the runtime is still there: the screen may be torn down after it.
    bool RuntimeAlive() const { return !runtimeLifetime_.expired(); }

    VisitContext& visit_;
    std::weak_ptr<const void> runtimeLifetime_;
    bool listening_ = false;
    bool stopHandleListening_ = false;
    std::optional<double> closeBlockerAt_;  // when the finished debug run's blocker closes
};
