#pragma once
// The block editor as the creation screen's controller sees it, over the
// editor's workspace: the current actor's programs in and out, the shown
// program and its blocks, the then-sections of a removed actor, and the
// editor locked, masked or blocked for each status.
//
// The actor's programs live in the editor's event tabs: the selected tab's
// in the workspace, the others in their tabs. Without tabs (an editor built
// without them) the programs are kept as handed in, as NullBlockEditor does.
// Debug runs show on the editor's debugger (the running block lit, the
// indicator of a section run), under a transparent blocker over the screen,
// and with the wait clock of a single "wait".
#include <optional>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "editor/debugger/time_counter_panel.h"
#include "editor/layout/editor_layout.h"
#include "engine/core/ref.h"

namespace Zodur {
class Workspace;
class ZodurWrapper;
class EventPanel;
class ActorIcon;
class Block;
class BlockDebugger;
class Blocker;
class DebuggingTrigger;
class BlockConfigs;
}  // namespace Zodur

class WorkspaceBlockEditor : public NullBlockEditor {
  public:
    explicit WorkspaceBlockEditor(const Zodur::EditorParts& editor);

    std::vector<KEvent> ExportEvents() override;
    void LoadEvents(const std::vector<KEvent>& events, bool keepScroll) override;
    void ResetEvents() override;
    void ClearEvents() override;
    void SelectFirstEvent() override;
    void SetActorIcon(KActor* actor) override;
    void RemoveThenSections(const std::string& targetId) override;

    void SetInteractable(bool interactable) override;
    void SetMaskShown(bool shown) override;
    void SetWorkspaceBlocking(bool blocking) override;

    std::optional<BlockDescription> DescribeBlock(const Zodur::Block& block) override;
    std::vector<BlockData> GetShownProgram() override;

    void OpenDebugBlocker(std::function<void()> onClose) override;
    void CloseDebugBlocker() override;
    bool IsDebugBlockerOpen() const override { return static_cast<bool>(blocker_); }
    bool HandleStepStart(const std::string& blockId, float expectedLifeTime,
                         bool needIndicator) override;
    bool HandleStepStop(const std::string& blockId) override;
    void HandleDebugStop() override;
    void ShowWaitClock(int seconds, const glm::vec3& worldPoint) override;
    void HideWaitClock() override;

    // What the debugging trigger starts: a debug run of the shown tab.
    void SetDebugTrigger(std::function<void()> startRun);
    Zodur::TimeCounterPanel& waitClock() { return waitClock_; }

  private:
    Zodur::Block* ShownBlock(const std::string& blockId) const;

    engine::Ref<Zodur::Workspace> workspace_;
    engine::Ref<Zodur::ZodurWrapper> host_;
    engine::Ref<Zodur::BlockConfigs> configs_;
    engine::Ref<engine::GameObject> mask_;
    engine::Ref<Zodur::EventPanel> tabs_;
    engine::Ref<Zodur::ActorIcon> icon_;
    engine::Ref<Zodur::BlockDebugger> debugger_;
    engine::Ref<Zodur::DebuggingTrigger> trigger_;
    engine::Ref<Zodur::Blocker> blocker_;
    Zodur::TimeCounterPanel waitClock_;
};
