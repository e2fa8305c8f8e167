/*
 * Drives a block step as a chain of phases that moves on by editor events, frame waits and polled
 * conditions. BlockSelect lights the toolbox block, a drop that is kept hands the new block to the
 * derived kind's ValuePhase, and that kind goes on to SingleDebug or ends the step. A tap then
 * leads to DebugRun, whose stop event calls Finish. The member phase_ is the gate: a handler with
 * work to do returns at once when another phase is current. Finish undoes what Start swapped and
 * reports the end one frame later.
 */
#include "lessons/guides/block_guide_base.h"

#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "editor/blocks/block.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/inputs/blocker.h"
#include "editor/inputs/k_input.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/workspace.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/audio/bgm_controller.h"
#include "framework/audio/sound_controller.h"
#include "framework/core/assets_loader.h"
#include "framework/core/timer_helper.h"
#include "lessons/guide/guide_click.h"
#include "lessons/guide/guide_finger_anim.h"
#include "lessons/guide/guide_templates.h"
#include "model/editor/block_config.h"
#include "runtime/event_bus.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/k_scene.h"

namespace lessons {

namespace {

// Takes a null object and gives null for it or for a path that is not there, so callers can chain
// it onto a template that may not have loaded.
engine::GameObject* Child(engine::GameObject* object, const char* path) {
    engine::Transform* found = object ? object->transform().Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// The debug run's blocker: the controller's, directly under the root canvas.
engine::GameObject* DebugBlocker(engine::Canvas* canvas) {
    // A null canvas or one without a root gives null, and the caller then hides nothing.
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root) return nullptr;
    engine::Transform& top = root->transform();
    // Searches from the last sibling down, so of several matches the latest one wins. The
    // component test matters because an open drop-down list puts its own object named "Blocker"
    // under the same root, without that component.
    for (int i = top.childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = top.GetChild(i)->gameObject();
        if (child->name == "Blocker" && child->GetComponent<Zodur::Blocker>()) return child;
    }
    return nullptr;
}

}  // namespace

BlockGuideBase::BlockGuideBase(GuideMask& mask, const GuideEntry& entry, GuideScreen screen)
    : GuideBase(mask, screen),
      paramBg(entry.Text("ParamBg")),
      paramIcon(entry.Text("ParamIcon")),
      targetBlock(entry.Text("TargetBlock")),
      sectionDebug(entry.Bool("SectionDebug")),
      singleDebug(entry.Bool("SingleDebug")) {}

// Listeners go in before the controller's own stop handling goes off, and the first phase starts
// last, when the interface is already locked down.
void BlockGuideBase::Start(std::function<void()> finish) {
    GuideBase::Start(std::move(finish));
    phase_ = Phase::Idle;
    if (KComponents* comps = kComps.get()) wrapper = comps->GetZodurWrapper();
    AddListener();
    if (GameController* screen = controller.get()) screen->SetHeartStopHandleListening(false);
    SetUIActive(false);
    SetInteractionPanel();
    BlockSelect();
}

void BlockGuideBase::AddListener() {
    GameController* screen = controller.get();
    // The flag keeps a second call from registering the handlers twice. Without a controller
    // nothing is registered and the flag stays false, so RemoveListener has nothing to undo.
    if (listening_ || !screen) return;
    listening_ = true;
    Zodur::EventBus& editor = Zodur::EventBus::GetInstance();
    editor.dragStart.AddListener({this, &BlockGuideBase::ZodurDragStart});
    editor.dragEnd.AddListener({this, &BlockGuideBase::ZodurDragEnd});
    editor.inputClick.AddListener({this, &BlockGuideBase::ZodurInputClick});
    editor.itemClick.AddListener({this, &BlockGuideBase::ZodurItemClick});
    editor.blockClick.AddListener({this, &BlockGuideBase::BlockClick});
    screen->GetHeart().eventBus.stop.AddListener({this, &BlockGuideBase::HeartStop});
}

// Mirrors AddListener entry by entry; a handler added there must be removed here too, since the
// listeners hold a raw pointer to this step. If the controller has gone meanwhile, the editor's
// listeners are still taken off.
void BlockGuideBase::RemoveListener() {
    if (!listening_) return;
    listening_ = false;
    Zodur::EventBus& editor = Zodur::EventBus::GetInstance();
    editor.dragStart.RemoveListener({this, &BlockGuideBase::ZodurDragStart});
    editor.dragEnd.RemoveListener({this, &BlockGuideBase::ZodurDragEnd});
    editor.inputClick.RemoveListener({this, &BlockGuideBase::ZodurInputClick});
    editor.itemClick.RemoveListener({this, &BlockGuideBase::ZodurItemClick});
    editor.blockClick.RemoveListener({this, &BlockGuideBase::BlockClick});
    if (GameController* screen = controller.get())
        screen->GetHeart().eventBus.stop.RemoveListener({this, &BlockGuideBase::HeartStop});
}

void BlockGuideBase::SetUIActive(bool active) {
    // The whole change sits in the callback, so code after a SetUIActive call must not count on
    // the toolbox having changed already.
    WhenToolboxReady([this, active] {
        GuideBase::SetUIActive(active);
        if (Zodur::Workspace* space = workSpace.get())
            if (engine::ScrollRect* scroll = space->scrollRect.get()) scroll->SetEnabled(active);
        if (engine::RectTransform* content = toolBoxcontent.get())
            if (auto* scroll =
                    content->gameObject()->GetComponentInParent<engine::ScrollRect>(true))
                scroll->SetEnabled(active);
        // The test picks out the blocks that are not the lesson's; those are the ones hidden and
        // shown again with the rest of the interface.
        ShowToolboxBlocks(active,
                          [this](const Zodur::Block& block) { return block.type != targetBlock; });
    });
}

void BlockGuideBase::SetPhase(Phase phase) {
    phase_ = phase;
    NewPhase();
}

void BlockGuideBase::ShowMask(bool shown) {
    if (mask) mask->gameObject()->SetActive(shown);
}

// Loads the interaction panel under the editing panel and centres it on the current actor. Without
// an actor, a scene camera or a mask it keeps the position it was loaded with.
void BlockGuideBase::SetInteractionPanel() {
    KComponents* comps = kComps.get();
    GameController* screen = controller.get();
    engine::GameObject* editing = comps ? comps->GetEditingPanel() : nullptr;
    if (!editing || !screen) return;
    engine::GameObject* panel =
        AssetsLoader::Load(INTERACTION_PANEL_TEMPLATE, &editing->transform());
    interactionPanel = panel ? engine::RectTransform::Of(*panel) : nullptr;
    if (!interactionPanel) return;
    KActor* actor = screen->GetCurrentKActor();
    auto* cameras = Zorvat::CameraManager::CameraManager::GetInstance();
    engine::Camera* eye = cameras ? cameras->sceneCamera() : nullptr;
    if (actor && eye && mask) {
        // The actor's centre goes from world to screen through the scene camera, then from screen
        // to the mask's local space, which the panel's anchored position takes.
        const glm::vec2 point = glm::vec2(eye->WorldToScreenPoint(actor->GetCenterPoint()));
        interactionPanel->SetAnchoredPosition(mask->ScreenToLocal(point));
    }
    panel->SetActive(true);
}

// Also the way back in after a cancelled value, so it builds its spots, hint and finger anew each
// time.
void BlockGuideBase::BlockSelect() {
    SetPhase(Phase::BlockSelection);
    // The block is looked up after the wait, not before it, so the pointer is fresh when it is
    // used.
    AfterFrames(2, [this] {
        Zodur::Block* block = ToolboxBlock(targetBlock);
        // Without the block the child could do nothing, so the step ends and gives the interface
        // back instead of waiting for a drag.
        if (!block || !mask) {
            engine::Log::Error("The toolbox shows no block \"{}\" for the lesson; the step ends",
                               targetBlock);
            return Finish(true);
        }
        // Drops the spots of an earlier round before new ones are made.
        mask->Clear();
        mask->FocusUI(*block->gameObject(), {GuideMask::Has<engine::Button>});
        engine::RectTransform* toolSpot =
            mask->CreateSpot(*block->blockRect(), true, glm::vec3(ROUND_SPOT), SpotShape::Circle);
        Zodur::Workspace* space = workSpace.get();
        Zodur::BlockSlot* slot = space ? space->defaultSlot.get() : nullptr;
        engine::RectTransform* content = slot ? slot->content.get() : nullptr;
        engine::GameObject* hint =
            content ? AssetsLoader::Load(DROP_HINT_TEMPLATE, content) : nullptr;
        // Last in the default slot's content, the hint stands below the blocks already there,
        // where the drop is to go.
        if (hint) hint->transform().SetAsLastSibling();
        blockTips = hint;
        engine::GameObject* hand = AssetsLoader::Load(FINGER_TEMPLATE, mask->cacheParent.get());
        finger = hand ? hand->GetComponent<GuideFingerAnim>() : nullptr;
        // Both ends of the finger's path are anchored positions of mask spots; this is the start,
        // and ShowHint sets the other end from the hint's spot.
        if (finger && toolSpot) finger->fromPos = glm::vec3(toolSpot->anchoredPosition(), 0.0f);
        // The hint has just been added to the slot, so its place is measured a frame later.
        AfterFrames(1, [this] { ShowHint(); });
    });
}

void BlockGuideBase::ShowHint() {
    engine::GameObject* hint = blockTips.get();
    engine::GameObject* hintContent = Child(hint, "Content");
    if (hintContent && mask) {
        engine::RectTransform* spot =
            mask->CreateSpot(*engine::RectTransform::Of(*hintContent), true, glm::vec3(ROUND_SPOT),
                             SpotShape::Circle);
        // Order matters: the spot is taken while the hint still has its place in the slot, and
        // then the hint moves out to the workspace so that it is no longer among the program's
        // blocks.
        if (Zodur::Workspace* space = workSpace.get())
            hint->transform().SetParent(&space->transform(), true);
        if (finger && spot) finger->toPos = glm::vec3(spot->anchoredPosition(), 0.0f);
    }
    // The finger is shown after its two ends are set, so that it does not start out on an
    // unfinished path.
    if (finger) finger->gameObject()->SetActive(true);
    SetParamImage();
}

engine::Image* BlockGuideBase::HintPicture(const char* path) const {
    engine::GameObject* found = Child(blockTips.get(), path);
    return found ? found->GetComponent<engine::Image>() : nullptr;
}

// Fills the hint's three pictures: the block's icon from its settings, the value's background and
// icon from the lesson entry. All three names are taken relative to "Block/", so a ParamIcon of
// "star" loads "Block/star". DropDownSelectGuide replaces this and sets just the value's icon.
void BlockGuideBase::SetParamImage() {
    const BlockConfig* config = ConfigOf(targetBlock);
    if (!config) {
        engine::Log::Error("The block settings have no block \"{}\" for the drop hint",
                           targetBlock);
        return;
    }
    auto show = [this](const char* path, const std::string& sprite) {
        if (engine::Image* picture = HintPicture(path))
            picture->sprite = engine::Resources::Load<engine::Sprite>("Block/" + sprite);
    };
    show("Content/icon", config->iconSpritePath);
    show("Content/Param", paramBg);
    show("Content/Param/icon", paramIcon);
}

void BlockGuideBase::ZodurDragStart(Zodur::Event<Zodur::DragStartArgs>&,
                                    const Zodur::DragStartArgs& args) {
    // Dragging a block that is already in the program leaves the mask and finger as they are.
    if (phase_ != Phase::BlockSelection || !args.isFromToolbox) return;
    ShowMask(false);
    if (finger) finger->gameObject()->SetActive(false);
}

// Ends the selection when a block stays in the program. The mask and finger come back first, so
// after a deleted or empty drop the child sees the same guidance and can try again without a new
// BlockSelect.
void BlockGuideBase::ZodurDragEnd(Zodur::Event<Zodur::DragEndArgs>&,
                                  const Zodur::DragEndArgs& args) {
    if (phase_ != Phase::BlockSelection) return;
    ShowMask(true);
    if (finger) finger->gameObject()->SetActive(true);
    if (args.willDelete || !args.block) return;
    if (engine::GameObject* hint = blockTips.get()) engine::Destroy(hint);
    // Must be set before ValuePhase, which works on the block through this reference.
    currentBlock = args.block;
    SetPhase(Phase::Value);
    ValuePhase();
}

// The old hint went with the accepted drop and BlockSelect loads a new one; what has to be
// forgotten here is the block.
void BlockGuideBase::RestartBlockSelection() {
    currentBlock = nullptr;
    BlockSelect();
}

// Waits until the block can be tapped, then puts a one-time click catcher on it.
void BlockGuideBase::SingleDebug() {
    SetPhase(Phase::DebugTap);
    if (mask) mask->Clear();
    // A stage pick still open closes first (its panel covers the block), and
    // the block takes taps again once the editor is given back.
    WhenTrue(
        [screen = controller, block = currentBlock] {
            const bool pickOpen = screen && screen->pickingCallback;
            // A missing block counts as usable so that the wait ends and the code below can report
            // it. A disabled block counts too: the drop-down kind disables its block before the
            // choice, so with no pick open its wait is over at once, whatever performInteractable
            // says.
            const bool usable = !block || !block->enabled() || block->performInteractable;
            return !pickOpen && usable;
        },
        [this] {
            Zodur::Block* block = currentBlock.get();
            if (!block || !mask) {
                engine::Log::Error("The lesson's block is gone before its debug tap");
                return Finish(true);
            }
            mask->CreateSpot(*block->blockRect(), false, glm::vec3(ROUND_SPOT), SpotShape::Circle);
            mask->FocusUI(*block->gameObject(), {GuideMask::Has<engine::Button>});
            auto* catcher = block->gameObject()->AddComponent<GuideClick>();
            // The listener removes its own catcher, so one tap counts. It holds the step weakly,
            // and a tap after the step has gone does nothing more.
            engine::Ref<GuideClick> keep(catcher);
            std::weak_ptr<GuideBase> self = weak_from_this();
            catcher->onClick.AddListener([self, keep] {
                if (GuideClick* click = keep.get()) engine::Destroy(click);
                if (auto step = std::static_pointer_cast<BlockGuideBase>(self.lock()))
                    step->DebugTapped();
            });
            if (auto* input = block->gameObject()->GetComponentInChildren<Zodur::KInput>(true))
                input->SetInteractable(false);
            // Stays disabled until DebugTapped enables it again.
            block->SetEnabled(false);
        });
}

void BlockGuideBase::DebugTapped() {
    if (phase_ != Phase::DebugTap) return;
    // The phase changes before anything else, so that a stop arriving from here on is taken as the
    // end of the debug run.
    SetPhase(Phase::DebugRun);
    SetOverlayAlpha(0.0f);
    if (Zodur::Block* block = currentBlock.get()) block->SetEnabled(true);
    if (engine::RectTransform* panel = interactionPanel.get())
        panel->gameObject()->SetActive(false);
    KComponents* comps = kComps.get();
    if (engine::GameObject* editing = comps ? comps->GetEditingPanel() : nullptr)
        editing->SetActive(true);
    if (engine::GameObject* blocker = DebugBlocker(comps ? comps->GetWSCanvas() : nullptr))
        blocker->SetActive(false);
}

// Does the stop handling that Start took away from the controller, then ends the step. A stop
// outside the debug run is ignored.
void BlockGuideBase::HeartStop(HeartMember::Event<HeartStruct::StopArgs>&,
                               const HeartStruct::StopArgs&) {
    if (phase_ != Phase::DebugRun) return;
    GameController* screen = controller.get();
    if (!screen) return Finish(true);
    IBlockEditor& editor = screen->GetBlockEditor();
    editor.HandleDebugStop();
    if (SoundController* sounds = SoundController::instance()) sounds->Stop();
    editor.HideWaitClock();
    // The scene is reset on either path: by closing the blocker, or directly when none is open.
    if (editor.IsDebugBlockerOpen())
        editor.CloseDebugBlocker();  // resets the scene and returns to editing
    else if (KScene* scene = screen->GetCurrentKScene())
        scene->Reset();
    Finish(true);
    if (BGMController* music = BGMController::instance()) music->UnPause();
}

// Can be reached from a failed lookup, a finished choice or the run's stop; the first call wins
// and later ones return.
void BlockGuideBase::Finish(bool reActiveUI) {
    if (finished_) return;
    finished_ = true;
    // Set before the heart is stopped below, so a stop event caused by that cannot pass
    // HeartStop's phase test.
    phase_ = Phase::Finished;
    GuideBase::Finish(reActiveUI);
    RemoveListener();
    SetUIActive(reActiveUI);
    if (mask) mask->Clear();
    GameController* screen = controller.get();
    // The controller listens again before StopHeart, and this step's listener is already off, so
    // that stop is the controller's to handle.
    if (screen) screen->SetHeartStopHandleListening(true);
    if (engine::RectTransform* panel = interactionPanel.get()) engine::Destroy(panel->gameObject());
    if (engine::GameObject* hint = blockTips.get()) engine::Destroy(hint);
    if (screen) screen->StopHeart();
    // Finish may run inside the runtime's stop event, so the next step is started a frame later.
    // The weak pointer covers a step released in between.
    std::weak_ptr<GuideBase> self = weak_from_this();
    TimerHelper::GetInstance()->WaitFrame(1, [self] {
        if (auto step = std::static_pointer_cast<BlockGuideBase>(self.lock())) step->CallOnFinish();
    });
}

}  // namespace lessons
