/*
 * Stands in for a block editor by keeping the programs it is given and returning neutral answers
 * to the rest. LoadEvents, ResetEvents, ClearEvents and RemoveThenSections change shown_, and
 * ExportEvents gives it back, so a load followed by a save returns the same programs. The debug
 * blocker is just its stored close action: it counts as open while one is held.
 */
#include "creation/controller/block_editor.h"

#include <algorithm>
#include <utility>

#include "creation/controller/story_compiler.h"
#include "engine/core/log.h"

void NullBlockEditor::Unanswered(const char* operation) {
    // Compares addresses, not text. That works because each operation passes a literal from one
    // place, and literals outlive logged_.
    if (std::find(logged_.begin(), logged_.end(), operation) != logged_.end()) return;
    logged_.push_back(operation);
    engine::Log::Info("No block editor on the screen answers {}", operation);
}

std::vector<KEvent> NullBlockEditor::ExportEvents() {
    Unanswered("ExportEvents");
    return shown_;
}
void NullBlockEditor::LoadEvents(const std::vector<KEvent>& events, bool) {
    Unanswered("LoadEvents");
    shown_ = events;
}
void NullBlockEditor::ResetEvents() {
    Unanswered("ResetEvents");
    // Two programs, the number from which UpdateEventPanel loads instead of resetting.
    shown_ = {KEvent(KEventType::onEnterScene, std::nullopt, std::nullopt, 0),
              KEvent(std::nullopt, std::nullopt, std::nullopt, 0)};
}
void NullBlockEditor::ClearEvents() {
    Unanswered("ClearEvents");
    shown_.clear();
}
void NullBlockEditor::SelectFirstEvent() { Unanswered("SelectFirstEvent"); }
void NullBlockEditor::SetActorIcon(KActor*) { Unanswered("SetActorIcon"); }
void NullBlockEditor::RemoveThenSections(const std::string& targetId) {
    Unanswered("RemoveThenSections");
    // Without this the next export would hand the removed target back to the current actor.
    StoryCompiler::RemoveThenSections(shown_, targetId);
}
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

// False reports that no block on screen has the id.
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
