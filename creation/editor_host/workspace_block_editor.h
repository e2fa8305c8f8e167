#pragma once
// The block editor as the creation screen's controller sees it, over the
// editor's workspace: the current actor's programs in and out, the shown
// program and its blocks, the then-sections of a removed actor, and the
// editor locked, masked or blocked for each status.
//
// The actor's programs live in the editor's event tabs: the selected tab's
// in the workspace, the others in their tabs. Without tabs (an editor built
// without them) the programs are kept as handed in, as NullBlockEditor does.
// The debugging display, its blocker and the wait clock stay neutral, as
// NullBlockEditor answers them.
#include <optional>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "editor/layout/editor_layout.h"
#include "engine/core/ref.h"

namespace Zodur {
class Workspace;
class ZodurWrapper;
class EventPanel;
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
    void SetActorIcon(KActor*) override {}
    void RemoveThenSections(const std::string& targetId) override;

    void SetInteractable(bool interactable) override;
    void SetMaskShown(bool shown) override;
    void SetWorkspaceBlocking(bool blocking) override;

    std::optional<BlockDescription> DescribeBlock(const Zodur::Block& block) override;
    std::vector<BlockData> GetShownProgram() override;

  private:
    engine::Ref<Zodur::Workspace> workspace_;
    engine::Ref<Zodur::ZodurWrapper> host_;
    engine::Ref<Zodur::BlockConfigs> configs_;
    engine::Ref<engine::GameObject> mask_;
    engine::Ref<Zodur::EventPanel> tabs_;
};
