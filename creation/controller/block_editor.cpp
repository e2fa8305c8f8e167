#include "creation/controller/block_editor.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

void NullBlockEditor::Unanswered(const char* operation) {
    if (std::find(logged_.begin(), logged_.end(), operation) != logged_.end()) return;
    logged_.push_back(operation);
    engine::Log::Info("No block editor on the screen answers {}", operation);
}

std::vector<KEvent> NullBlockEditor::ExportEvents() {
    Unanswered("ExportEvents");
    return {};
}
void NullBlockEditor::LoadEvents(const std::vector<KEvent>&, bool) { Unanswered("LoadEvents"); }
void NullBlockEditor::ResetEvents() { Unanswered("ResetEvents"); }
void NullBlockEditor::ClearEvents() { Unanswered("ClearEvents"); }
void NullBlockEditor::SelectFirstEvent() { Unanswered("SelectFirstEvent"); }
void NullBlockEditor::SetActorIcon(KActor*) { Unanswered("SetActorIcon"); }
void NullBlockEditor::RemoveThenSections(const std::string&) { Unanswered("RemoveThenSections"); }
void NullBlockEditor::SetInteractable(bool) { Unanswered("SetInteractable"); }
void NullBlockEditor::SetMaskShown(bool) { Unanswered("SetMaskShown"); }
void NullBlockEditor::SetWorkspaceBlocking(bool) { Unanswered("SetWorkspaceBlocking"); }

std::optional<BlockDescription> NullBlockEditor::DescribeBlock(const Zodur::Block&) {
    Unanswered("DescribeBlock");
    return std::nullopt;
}

std::vector<BlockData> NullBlockEditor::GetShownProgram() {
    Unanswered("GetShownProgram");
    return {};
}

void NullBlockEditor::OpenDebugBlocker(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
}

void NullBlockEditor::CloseDebugBlocker() {
    // Taken out first: the close action may open the next blocker.
    if (auto onClose = std::exchange(onClose_, nullptr)) onClose();
}

bool NullBlockEditor::HandleStepStart(const std::string&, float, bool) {
    Unanswered("HandleStepStart");
    return false;
}

bool NullBlockEditor::HandleStepStop(const std::string&) {
    Unanswered("HandleStepStop");
    return false;
}

void NullBlockEditor::HandleDebugStop() { Unanswered("HandleDebugStop"); }
void NullBlockEditor::ShowWaitClock(int, const glm::vec3&) { Unanswered("ShowWaitClock"); }
void NullBlockEditor::HideWaitClock() { Unanswered("HideWaitClock"); }
