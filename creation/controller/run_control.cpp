/*
 * Compiles scenes into runtime groups, starts normal and debug runs, and answers the runtime's
 * debug, stop and step events. Starting a run only hands work to the runtime; FixedStep then
 * advances it, and its events come back through the bus to the handlers here. A debug run has an
 * end of its own: HeartStopHandle either closes the blocker or sets closeBlockerAt_, Frame acts on
 * that time, and CloseDebugRun puts the stage and statuses back to editing. The runtime may be
 * gone before this object, so teardown, stopping and ticking check RuntimeAlive first.
 */
#include "creation/controller/run_control.h"

#include "creation/controller/story_compiler.h"
#include "creation/controller/visit_context.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "runtime/runtime_context.h"
#include "stage/actor/k_actor.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/k_scene.h"

namespace {

// Only the pointers are kept, so the names behind them must last as long as the program.
const char* const ON_ENTER_SCENE = KEventTypeName(KEventType::onEnterScene);
const char* const ON_ACTOR_CLICKED = KEventTypeName(KEventType::onActorClicked);

}  // namespace

// Keeps a weak handle on the runtime's lifetime besides the reference through visit_. The
// reference alone could not tell whether the runtime still exists.
RunControl::RunControl(VisitContext& visit)
    : visit_(visit), runtimeLifetime_(visit.runtime.lifetime()) {}

RunControl::Bus& RunControl::bus() const { return visit_.runtime.eventBus; }

// Needs an object already owned by a shared_ptr, since shared_from_this throws otherwise; it
// therefore can't be called from the constructor. A second call changes nothing, which keeps each
// handler from being registered twice.
void RunControl::Listen() {
    if (listening_) return;
    listening_ = true;
    auto self = shared_from_this();
    bus().debug.AddListener({self, &RunControl::OnDebug});
    // EventOptions{true} marks the one-shot listener. Unlisten does not remove it, so it may stay
    // on the bus if no stop ever came.
    bus().stop.AddListener({self, &RunControl::OnStopOnce}, HeartStruct::EventOptions{true});
    bus().stop.AddListener({self, &RunControl::HeartStopHandle});
    stopHandleListening_ = true;
    bus().stepStart.AddListener({self, &RunControl::OnStepStart});
    bus().stepStop.AddListener({self, &RunControl::OnStepStop});
}

// The lifetime check must come before bus(), which reaches into the runtime. If the runtime is
// gone, its bus went with it and there is nothing to remove.
void RunControl::Unlisten() {
    if (!listening_ || !RuntimeAlive()) return;
    listening_ = false;
    auto self = shared_from_this();
    bus().debug.RemoveListener({self, &RunControl::OnDebug});
    bus().stop.RemoveListener({self, &RunControl::HeartStopHandle});
    bus().stepStart.RemoveListener({self, &RunControl::OnStepStart});
    bus().stepStop.RemoveListener({self, &RunControl::OnStepStop});
}

void RunControl::SetHeartStopHandleListening(bool listening) {
    // Returning when the state already matches keeps HeartStopHandle from being added twice, which
    // two calls with true would otherwise do.
    if (!listening_ || !RuntimeAlive() || stopHandleListening_ == listening) return;
    stopHandleListening_ = listening;
    auto self = shared_from_this();
    if (listening)
        bus().stop.AddListener({self, &RunControl::HeartStopHandle});
    else
        bus().stop.RemoveListener({self, &RunControl::HeartStopHandle});
}

// An idle runtime gets no Stop call, so callers such as EnterDebugging can use this without
// knowing whether a run is going.
void RunControl::StopHeart() {
    if (!RuntimeAlive()) return;
    const HeartMember::RuntimeData& data = visit_.runtime.runtimeData;
    if (data.GetIsRunning() || data.GetIsDebugging()) visit_.runtime.runtimeManager.Stop();
}

// ---- runs ----

std::vector<HeartStruct::CompiledEntity> RunControl::PreProcess(const KScene& scene) const {
    std::vector<HeartStruct::CompiledEntity> entities;
    for (const auto& entry : scene.GetAllKActorInOrder())
        if (const KActor* actor = entry.actor.get())
            entities.push_back(StoryCompiler::CompileActor(entry.id, actor->eventsData));
    return entities;
}

// Groups are loaded under the key in allKScenes, but the one to play is picked by the scene
// object's name, so key and name must agree. With no current scene the groups are loaded and
// nothing is played.
void RunControl::StartRun() {
    HeartMember::RuntimeManager& manager = visit_.runtime.runtimeManager;
    for (const auto& [id, scene] : visit_.controller.allKScenes)
        if (scene) manager.Load(PreProcess(*scene), id);
    KScene* current = visit_.scene();
    if (!current) return;
    manager.SetRunningGroup(current->gameObject()->name);
    manager.Run();
    for (const auto& entry : current->GetAllKActorInOrder()) SendOnEnterSceneAction(entry.id);
}

void RunControl::SendAction(const std::string& actorId, const char* eventType) {
    visit_.runtime.runtimeManager.SendAction(HeartStruct::HeartAction(actorId, eventType));
}

void RunControl::SendOnEnterSceneAction(const std::string& kActorName) {
    SendAction(kActorName, ON_ENTER_SCENE);
}

void RunControl::SendKActorClickedAction(const std::string& name) {
    SendAction(name, ON_ACTOR_CLICKED);
}

// Refuses with false, before anything is touched, when no normal run is going, the id is unknown
// or its entry is empty. Otherwise the old scene is reset while it is still current; only then
// does SelectScene make the new one current, and its actors get their enter action after the
// runtime has switched groups.
bool RunControl::SelectRunningScene(const std::string& sceneID) {
    auto& scenes = visit_.controller.allKScenes;
    auto found = scenes.find(sceneID);
    if (!visit_.runtime.runtimeData.GetIsRunning() || found == scenes.end() || !found->second)
        return false;
    visit_.sounds().StopSounds();
    if (KScene* current = visit_.scene()) current->Reset();
    visit_.scenes.SelectScene(sceneID);
    KScene* scene = found->second.get();
    scene->EnterRunning();
    visit_.runtime.runtimeManager.SetRunningGroup(sceneID);
    for (const auto& entry : scene->GetAllKActorInOrder()) SendOnEnterSceneAction(entry.id);
    return true;
}

namespace {

// Searches by the scene's own index, because the map is ordered by id and not by position. With
// indexes 0, 1 and 2, the next scene of 2 asks for 3 and the previous of 0 asks for -1; both give
// null.
KScene* SceneAt(const std::map<std::string, engine::Ref<KScene>>& scenes, int index) {
    for (const auto& [id, scene] : scenes)
        if (scene && scene->GetIndex() == index) return scene.get();
    return nullptr;
}

}  // namespace

KScene* RunControl::GetNextScene() const {
    KScene* current = visit_.scene();
    return current ? SceneAt(visit_.controller.allKScenes, current->GetIndex() + 1) : nullptr;
}

KScene* RunControl::GetPrevScene() const {
    KScene* current = visit_.scene();
    return current ? SceneAt(visit_.controller.allKScenes, current->GetIndex() - 1) : nullptr;
}

// Goes back to the scene with index 0, if there is one, before entering the running status. The
// current scene is reset first, while visit_.scene() still returns it.
void RunControl::Restart() {
    if (KScene* current = visit_.scene()) current->Reset();
    if (KScene* first = SceneAt(visit_.controller.allKScenes, 0))
        visit_.scenes.SelectScene(first->gameObject()->name);
    visit_.status.EnterRunning();
}

// ---- debug runs ----

void RunControl::EnterDebugging() {
    visit_.controller.debugMode = DebugMode::SECTION;
    EnterDebugging(visit_.editor().GetShownProgram());
}

// A wait block also gets a clock above the waiting actor. If the compiler returns no run for the
// block, debugging does not start.
void RunControl::EnterDebugging(const BlockDescription& targetBlock) {
    if (targetBlock.data.type == "wait") SingleDebugWaitBlock(targetBlock);
    visit_.controller.debugMode = DebugMode::SINGLE;
    if (auto blocks = StoryCompiler::SingleBlockDebugRun(targetBlock)) EnterDebugging(*blocks);
}

void RunControl::SingleDebugWaitBlock(const BlockDescription& targetBlock) {
    // The wait runs on the actor that the then-section hands over to, if any.
    const KActor* waiting = targetBlock.thenTarget
                                ? visit_.actors.All().Find(*targetBlock.thenTarget)
                                : visit_.actors.Current();
    // No clock is shown when the target id is not among the actors or no actor is current.
    if (!waiting) return;
    visit_.editor().ShowWaitClock(StoryCompiler::WaitClockSeconds(targetBlock.data),
                                  waiting->GetTopPoint());
}

// The common end of the debug entries. Without both a current actor and a current scene it returns
// before changing anything. The actors' editing data is recorded before the runtime starts, so the
// later Reset has the state from before the run to return to.
void RunControl::EnterDebugging(const HeartStruct::BlockList& compiledBlocks) {
    KActor* current = visit_.actors.Current();
    KScene* scene = visit_.scene();
    if (!current || !scene) return;
    // A blocker still up belongs to a run that is over.
    StopHeart();
    visit_.actors.SaveCurrentKActorsBlockData();
    visit_.controller.projectStatus = ProjectStatus::DEBUGGING;
    scene->RecordAllKActorEditingData();
    IScreenParts& screen = visit_.screen();
    screen.SetStagePanelActive(false);
    screen.SetRemoveButton(IScreenParts::RemoveButton::Hidden);
    screen.ShowEditingPanel(false);
    visit_.editor().SetMaskShown(true);
    visit_.sounds().StopEffects();
    // A closing time left from the previous run would let Frame close the blocker about to open.
    // It is cleared after StopHeart, whose stop handling may itself have set one.
    closeBlockerAt_.reset();
    // The editor keeps this callback, so it holds only a weak pointer: it neither keeps this
    // object alive nor calls into one that has gone.
    std::weak_ptr<RunControl> self = weak_from_this();
    visit_.editor().OpenDebugBlocker([self] {
        if (auto run = self.lock()) run->CloseDebugRun();
    });
    // Comes after the blocker is opened because HeartStopHandle tells a debug run from a normal
    // one by the open blocker. A stop arriving without it would reset the stage at once.
    visit_.runtime.runtimeManager.Debug(current->GetId(), compiledBlocks);
}

void RunControl::CloseDebugRun() {
    closeBlockerAt_.reset();
    if (KScene* scene = visit_.scene()) scene->Reset();
    visit_.controller.projectStatus = ProjectStatus::EDITING;
    visit_.status.EnterEditingHandler();
}

// Disables the scene's actors first and then enables those in the step with what they carry, so
// actors lit by the previous step don't stay lit. Ids that the scene doesn't have are skipped.
void RunControl::SetActorsDisableInStep(const BlockData& blockData, const std::string& entityId) {
    KScene* scene = visit_.scene();
    if (!scene) return;
    scene->SetKActorsDisable(true);
    for (const std::string& id : StoryCompiler::ActorsInStep(blockData, entityId)) {
        KActor* actor = scene->GetAllKActor().Find(id);
        if (!actor) continue;
        actor->SetDisabled(false);
        SetChildKActorsDisable(*actor, false);
    }
}

// Follows the chain of carried actors and leaves kActor itself alone. If A carries B and B carries
// C, a call with A sets B and C.
void RunControl::SetChildKActorsDisable(KActor& kActor, bool disable) {
    for (KActor* carried = Util::detail::ChildOf(&kActor); carried;
         carried = Util::detail::ChildOf(carried))
        carried->SetDisabled(disable);
}

// ---- the runtime's events ----

void RunControl::OnDebug(HeartMember::Event<HeartStruct::EmptyArgs>&,
                         const HeartStruct::EmptyArgs&) {
    if (KScene* scene = visit_.scene()) {
        scene->SetSkyAndTerrainDisable(true);
        scene->SetKActorsDisable(true);
    }
}

void RunControl::OnStopOnce(HeartMember::Event<HeartStruct::StopArgs>&,
                            const HeartStruct::StopArgs&) {
    engine::Log::Info("heart stop handler once");
}

// Has three outcomes. With the blocker open, a manual stop closes it at once, while a run that
// ended by itself leaves it up for a moment. With no blocker it was a normal run, and the scene is
// reset here.
void RunControl::HeartStopHandle(HeartMember::Event<HeartStruct::StopArgs>&,
                                 const HeartStruct::StopArgs& args) {
    engine::Log::Info("heart stop handler {}", args.isManual ? "True" : "False");
    IBlockEditor& editor = visit_.editor();
    editor.HandleDebugStop();
    visit_.sounds().StopSounds();
    editor.HideWaitClock();
    if (editor.IsDebugBlockerOpen()) {
        if (args.isManual) {
            editor.CloseDebugBlocker();
            return;
        }
        // For a run that ends at 12.0 seconds this gives 12.5; a frame at 12.4 leaves the blocker
        // up, and the first one at or after 12.5 closes it.
        closeBlockerAt_ =
            engine::Engine::Current().time().realtimeSinceStartup + FINISHED_DEBUG_RUN_SECONDS;
        visit_.sounds().MusicToEditing();
        return;
    }
    if (KScene* scene = visit_.scene()) scene->Reset();
    visit_.sounds().MusicToEditing();
}

// Normal runs and blocks other than COMMON are ignored. When the editor can't find the block, the
// actors keep the state of the step before.
void RunControl::OnStepStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                             const HeartStruct::StepStartArgs& args) {
    if (!visit_.runtime.runtimeData.GetIsDebugging()) return;
    const BlockData& block = args.currBlock;
    if (block.kind != BlockKind::COMMON) return;
    const bool needIndicator = visit_.controller.debugMode == DebugMode::SECTION;
    if (!visit_.editor().HandleStepStart(block.id, args.expectedLifeTime, needIndicator)) {
        engine::Log::Warning("Cannot find block {} {}", block.type, block.id);
        return;
    }
    SetActorsDisableInStep(block, args.entityId);
}

void RunControl::OnStepStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                            const HeartStruct::StepStopArgs& args) {
    // Tests for a normal run rather than for debugging, so a step that stops when neither flag is
    // set still reaches the editor and its display is cleared up.
    if (visit_.runtime.runtimeData.GetIsRunning()) return;
    const BlockData& block = args.currBlock;
    if (block.kind == BlockKind::EVENT || block.kind == BlockKind::THEN) return;
    if (!visit_.editor().HandleStepStop(block.id))
        engine::Log::Warning("Cannot find block {} {}", block.type, block.id);
}

// ---- the frame ----

void RunControl::FixedStep() {
    if (RuntimeAlive()) visit_.runtime.runtimeManager.Update();
}

// Clears the time before closing, so one finished run leads to one close. The blocker may already
// have been closed by hand, hence the second check.
void RunControl::Frame(double realtimeSinceStartup) {
    if (!closeBlockerAt_ || realtimeSinceStartup < *closeBlockerAt_) return;
    closeBlockerAt_.reset();
    IBlockEditor& editor = visit_.editor();
    if (editor.IsDebugBlockerOpen()) editor.CloseDebugBlocker();
}
