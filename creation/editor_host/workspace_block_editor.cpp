/*
 * Passes the controller's calls on to the editor part that does the work, through references that
 * may be null. Without tabs the program calls fall back to NullBlockEditor, and so does the debug
 * blocker without a canvas; other calls that lack their part do nothing or report false or empty.
 * The selected tab's program is edited in the workspace, the others in their tabs' own data. Debug
 * steps look their block up by id under the workspace content, so a step of a program that is not
 * shown returns false.
 */
#include "creation/editor_host/workspace_block_editor.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/debugger/block_debugger.h"
#include "editor/debugger/debugging_trigger.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/inputs/blocker.h"
#include "editor/slots/then_slot.h"
#include "editor/tabs/actor_icon.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/canvas.h"
#include "stage/actor/k_actor.h"

WorkspaceBlockEditor::WorkspaceBlockEditor(const Zodur::EditorParts& editor)
    : workspace_(editor.workspace),
      host_(editor.host),
      configs_(editor.configs),
      mask_(editor.mask),
      tabs_(editor.eventPanel),
      icon_(editor.actorIcon),
      debugger_(editor.debugger),
      trigger_(editor.debuggingTrigger) {}

std::vector<KEvent> WorkspaceBlockEditor::ExportEvents() {
    if (!tabs_) return NullBlockEditor::ExportEvents();
    return tabs_->ExportEvents();
}

// The scroll position is read before the load and put back after it, because the load replaces
// what the workspace shows. An empty list becomes a clear, and then no scroll is restored.
void WorkspaceBlockEditor::LoadEvents(const std::vector<KEvent>& events, bool keepScroll) {
    if (!tabs_) return NullBlockEditor::LoadEvents(events, keepScroll);
    std::optional<float> scroll;
    if (keepScroll && workspace_) scroll = workspace_->ContentY();
    if (events.empty()) {
        ClearEvents();
        return;
    }
    tabs_->LoadEvents(events);
    if (scroll && workspace_) workspace_->MoveContentTo(*scroll);
}

void WorkspaceBlockEditor::ResetEvents() {
    if (!tabs_) return NullBlockEditor::ResetEvents();
    tabs_->Reset();
}

void WorkspaceBlockEditor::ClearEvents() {
    if (!tabs_) return NullBlockEditor::ClearEvents();
    tabs_->Clear();
}

void WorkspaceBlockEditor::SetActorIcon(KActor* actor) {
    if (icon_) icon_->SetActorIcon(actor ? actor->GetActorIcon() : nullptr);
}

void WorkspaceBlockEditor::SelectFirstEvent() {
    if (tabs_) tabs_->SelectFirstItem();
}

void WorkspaceBlockEditor::RemoveThenSections(const std::string& targetId) {
    if (workspace_) workspace_->RemoveThenSlot(targetId);
    if (!tabs_) return;
    // The programs not on screen lose theirs too.
    for (const auto& tab : tabs_->items()) {
        // The selected tab is skipped because its program is the one in the workspace, which
        // RemoveThenSlot has already dealt with.
        if (!tab || tab->IsSelected()) continue;
        std::erase_if(tab->workspaceData().blocks, [&](const BlockData& b) {
            const std::string* target = b.blockParams.Find("target");
            return b.kind == BlockKind::THEN && target && *target == targetId;
        });
    }
}

// The host's flag and the mask move together in opposite directions: an editor that takes no input
// is a masked one.
void WorkspaceBlockEditor::SetInteractable(bool interactable) {
    if (host_) host_->interactable = interactable;
    SetMaskShown(!interactable);
}

void WorkspaceBlockEditor::SetMaskShown(bool shown) {
    if (mask_) mask_->SetActive(shown);
}

// Blocking hides the event button and lets touches pass through the workspace without showing the
// mask. Without a workspace the tabs are left as they are too.
void WorkspaceBlockEditor::SetWorkspaceBlocking(bool blocking) {
    if (!workspace_) return;
    if (workspace_->eventButton) workspace_->eventButton->gameObject()->SetActive(!blocking);
    if (workspace_->canvasGroup) workspace_->canvasGroup->blocksRaycasts = !blocking;
    if (tabs_) tabs_->SetInteractable(!blocking);
}

std::optional<BlockDescription> WorkspaceBlockEditor::DescribeBlock(const Zodur::Block& block) {
    // A block built from another set of configs does not belong to this editor and gets no
    // description; the same goes for an editor without configs.
    if (!configs_ || block.blockConfigs.get() != configs_.get()) return std::nullopt;
    BlockDescription description;
    description.data = block.GetData(true);
    description.isInToolbox = block.InToolbox();
    // Looks up through the parents, so a block nested in a then-section finds the section around
    // it. Outside one, or in one without a target, thenTarget stays unset.
    if (auto* section = block.gameObject()->GetComponentInParent<Zodur::ThenSlot>())
        if (KActor* target = section->GetTarget()) description.thenTarget = target->GetId();
    return description;
}

std::vector<BlockData> WorkspaceBlockEditor::GetShownProgram() {
    if (!workspace_) return {};
    return workspace_->GetWorkspaceData(true).blocks;
}

// ---- debug runs ----

Zodur::Block* WorkspaceBlockEditor::ShownBlock(const std::string& blockId) const {
    // Walks the blocks under the workspace content on each call and returns the first with this
    // id. Nothing is cached, so the pointer is meant for immediate use.
    if (!workspace_ || !workspace_->content) return nullptr;
    for (Zodur::Block* block :
         workspace_->content->gameObject()->GetComponentsInChildren<Zodur::Block>())
        if (block->id == blockId) return block;
    return nullptr;
}

void WorkspaceBlockEditor::OpenDebugBlocker(std::function<void()> onClose) {
    engine::Canvas* canvas = host_ ? host_->canvas() : nullptr;
    if (!canvas) return NullBlockEditor::OpenDebugBlocker(std::move(onClose));
    // An earlier blocker is closed before the new one is made, so two never lie over the screen at
    // once.
    if (blocker_) blocker_->CloseHandler();
    engine::GameObject* object = Zodur::MakeBlocker(&canvas->rootCanvas()->transform());
    blocker_ = object->GetComponent<Zodur::Blocker>();
    // The callback remembers which blocker it was set up for. If blocker_ already points at a
    // newer one when it runs, that reference is kept. It is cleared before onClose is called, so
    // IsDebugBlockerOpen answers false inside onClose.
    engine::Ref<Zodur::Blocker> opened = blocker_;
    blocker_->Setup([this, opened, onClose = std::move(onClose)] {
        if (blocker_ == opened.get()) blocker_ = nullptr;
        if (onClose) onClose();
    });
}

void WorkspaceBlockEditor::CloseDebugBlocker() {
    // Goes through the blocker's own CloseHandler instead of just dropping the reference. The base
    // call answers for a blocker opened without a canvas, which was handed to NullBlockEditor.
    if (Zodur::Blocker* blocker = blocker_.get()) return blocker->CloseHandler();
    NullBlockEditor::CloseDebugBlocker();
}

// True means the step was shown on a block; false means the block is not in the workspace or there
// is no debugger.
bool WorkspaceBlockEditor::HandleStepStart(const std::string& blockId, float expectedLifeTime,
                                           bool needIndicator) {
    Zodur::Block* block = ShownBlock(blockId);
    if (!block || !debugger_) return false;
    debugger_->HandleStepStart(*block, expectedLifeTime, needIndicator);
    return true;
}

bool WorkspaceBlockEditor::HandleStepStop(const std::string& blockId) {
    Zodur::Block* block = ShownBlock(blockId);
    if (!block || !debugger_) return false;
    debugger_->HandleStepStop(*block);
    return true;
}

void WorkspaceBlockEditor::HandleDebugStop() {
    if (debugger_) debugger_->HandleDebugStop();
}

void WorkspaceBlockEditor::ShowWaitClock(int seconds, const glm::vec3& worldPoint) {
    engine::Canvas* canvas = host_ ? host_->canvas() : nullptr;
    // Zero and negative seconds show no clock, which covers the -1 that WaitClockSeconds gives for
    // a value outside the options.
    if (seconds <= 0 || !canvas) return;
    waitClock_.Show(seconds, worldPoint, canvas->rootCanvas()->transform());
}

void WorkspaceBlockEditor::HideWaitClock() { waitClock_.Hide(); }

void WorkspaceBlockEditor::SetDebugTrigger(std::function<void()> startRun) {
    if (trigger_) trigger_->onTrigger = std::move(startRun);
}
