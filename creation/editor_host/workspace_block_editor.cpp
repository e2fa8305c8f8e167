#include "creation/editor_host/workspace_block_editor.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/slots/then_slot.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/workspace.h"
#include "stage/actor/k_actor.h"

namespace {

std::optional<KEventType> EventTypeNamed(const std::string& name) {
    for (KEventType type : {KEventType::onEnterScene, KEventType::onActorClicked,
                            KEventType::onReceiveBroadcast, KEventType::onFace})
        if (name == KEventTypeName(type)) return type;
    return std::nullopt;
}

BlockData EventBlock(std::optional<KEventType> type) {
    BlockData head;
    head.kind = BlockKind::EVENT;
    if (type) head.type = KEventTypeName(*type);
    head.childBlocks.reset();
    return head;
}

}  // namespace

WorkspaceBlockEditor::WorkspaceBlockEditor(const Zodur::EditorParts& editor)
    : workspace_(editor.workspace),
      host_(editor.host),
      configs_(editor.configs),
      mask_(editor.mask) {}

void WorkspaceBlockEditor::Show(const KEvent& event, std::optional<float> scroll) {
    if (!workspace_) return;
    std::vector<BlockData> blocks = event.blocksData.value_or(std::vector<BlockData>{});
    // A program stored before its event was chosen still shows its chooser.
    if (blocks.empty() || blocks.front().kind != BlockKind::EVENT)
        blocks.insert(blocks.begin(), EventBlock(event.type));
    workspace_->Load(blocks, scroll.value_or(event.scrollPosition));
}

std::vector<KEvent> WorkspaceBlockEditor::ExportEvents() {
    if (events_.empty() || !workspace_) return events_;
    Zodur::WorkspaceData shown = workspace_->GetWorkspaceData(true);
    KEvent& first = events_.front();
    first.type = shown.blocks.empty() ? std::nullopt : EventTypeNamed(shown.blocks.front().type);
    first.blocksData = std::move(shown.blocks);
    first.scrollPosition = shown.scrollPosition;
    return events_;
}

void WorkspaceBlockEditor::LoadEvents(const std::vector<KEvent>& events, bool keepScroll) {
    std::optional<float> scroll;
    if (keepScroll && workspace_) scroll = workspace_->ContentY();
    events_ = events;
    if (events_.empty()) {
        ClearEvents();
        return;
    }
    Show(events_.front(), scroll);
}

void WorkspaceBlockEditor::ResetEvents() {
    events_ = {KEvent(KEventType::onEnterScene, std::nullopt, std::nullopt, 0),
               KEvent(std::nullopt, std::nullopt, std::nullopt, 0)};
    Show(events_.front(), 0.0f);
}

void WorkspaceBlockEditor::ClearEvents() {
    events_.clear();
    if (workspace_) workspace_->Load({}, 0);
}

void WorkspaceBlockEditor::SelectFirstEvent() {
    if (!events_.empty()) Show(events_.front(), std::nullopt);
}

void WorkspaceBlockEditor::RemoveThenSections(const std::string& targetId) {
    if (workspace_) workspace_->RemoveThenSlot(targetId);
    // The programs not on screen lose theirs too.
    for (std::size_t i = 1; i < events_.size(); ++i) {
        if (!events_[i].blocksData) continue;
        std::erase_if(*events_[i].blocksData, [&](const BlockData& b) {
            const std::string* target = b.blockParams.Find("target");
            return b.kind == BlockKind::THEN && target && *target == targetId;
        });
    }
}

void WorkspaceBlockEditor::SetInteractable(bool interactable) {
    if (host_) host_->interactable = interactable;
    SetMaskShown(!interactable);
}

void WorkspaceBlockEditor::SetMaskShown(bool shown) {
    if (mask_) mask_->SetActive(shown);
}

void WorkspaceBlockEditor::SetWorkspaceBlocking(bool blocking) {
    if (!workspace_) return;
    if (workspace_->eventButton) workspace_->eventButton->gameObject()->SetActive(!blocking);
    if (workspace_->canvasGroup) workspace_->canvasGroup->blocksRaycasts = !blocking;
}

std::optional<BlockDescription> WorkspaceBlockEditor::DescribeBlock(const Zodur::Block& block) {
    if (!configs_ || block.blockConfigs.get() != configs_.get()) return std::nullopt;
    BlockDescription description;
    description.data = block.GetData(true);
    description.isInToolbox = block.InToolbox();
    if (auto* section = block.gameObject()->GetComponentInParent<Zodur::ThenSlot>())
        if (KActor* target = section->GetTarget()) description.thenTarget = target->GetId();
    return description;
}

std::vector<BlockData> WorkspaceBlockEditor::GetShownProgram() {
    if (!workspace_) return {};
    return workspace_->GetWorkspaceData(true).blocks;
}
