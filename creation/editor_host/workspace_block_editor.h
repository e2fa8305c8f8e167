#pragma once
// The block editor as the creation screen's controller sees it, over the
// editor's workspace: the current actor's programs in and out, the shown
// program and its blocks, the then-sections of a removed actor, and the
// editor locked, masked or blocked for each status.
//
// One program is on screen at a time. Until the event tabs choose between
// them, the first program is shown and edited; the others are kept as they
// came and handed back unchanged behind it (but for the sections of a removed
// actor), so none is lost. The debugging
// display, its blocker and the wait clock stay neutral, as NullBlockEditor
// answers them.
#include <optional>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "editor/layout/editor_layout.h"
#include "engine/core/ref.h"

namespace Zodur {
class Workspace;
class ZodurWrapper;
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
    void Show(const KEvent& event, std::optional<float> scroll);

    engine::Ref<Zodur::Workspace> workspace_;
    engine::Ref<Zodur::ZodurWrapper> host_;
    engine::Ref<Zodur::BlockConfigs> configs_;
    engine::Ref<engine::GameObject> mask_;
    // The programs as loaded; the first is the one on screen.
    std::vector<KEvent> events_;
};
