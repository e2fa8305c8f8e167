/*
 * Lets the controller run without a real editor: programs live in the tabs, and blocks are
 * recognised by address. A block passed to Show can then be described, and step calls for its id
 * succeed and are written down.
 */
#include "tests/creation/creation_doubles.h"

#include "creation/controller/story_compiler.h"

namespace creation_test {

void FakeBlockEditor::ResetEvents() {
    KEvent first(KEventType::onEnterScene, std::nullopt, std::nullopt, 0);
    KEvent second(std::nullopt, std::nullopt, std::nullopt, 0);
    tabs = {first, second};
}

void FakeBlockEditor::RemoveThenSections(const std::string& targetId) {
    removedThenTargets.push_back(targetId);
    StoryCompiler::RemoveThenSections(tabs, targetId);
}

std::optional<BlockDescription> FakeBlockEditor::DescribeBlock(const Zodur::Block& block) {
    auto found = blocks.find(&block);
    if (found == blocks.end()) return std::nullopt;
    return found->second;
}

Zodur::Block* FakeBlockEditor::Show(BlockToken& token, BlockDescription description) {
    // The id is read before the description is moved from, as it may be empty afterwards.
    onScreen.insert(description.data.id);
    blocks[token.block()] = std::move(description);
    return token.block();
}

void FakeBlockEditor::CloseDebugBlocker() {
    // Emptied before the call, so the callback already sees the blocker closed and a nested close
    // does not run it again.
    if (auto onClose = std::exchange(onClose_, nullptr)) onClose();
}

bool FakeBlockEditor::HandleStepStart(const std::string& blockId, float, bool needIndicator) {
    if (!onScreen.contains(blockId)) return false;
    steps.push_back("start " + blockId + (needIndicator ? " indicator" : " plain"));
    return true;
}

bool FakeBlockEditor::HandleStepStop(const std::string& blockId) {
    if (!onScreen.contains(blockId)) return false;
    steps.push_back("stop " + blockId);
    return true;
}

}  // namespace creation_test
