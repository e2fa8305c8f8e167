#pragma once
// What the creation screen's controller asks of the block editor: the current
// actor's programs in and out of the event tabs, the then-sections of a removed
// actor, the editor's parts switched for each status, and the debugging display
// with its blocker and wait clock.
//
// The editor's host implements it. Until one is handed to the controller it
// talks to NullBlockEditor, which logs each question once and answers neutrally,
// so the controller works (and is tested) without an editor on screen.
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/editor/block_data.h"

class KActor;
namespace Zodur {
class Block;
}

// A block on screen as the controller's listeners and debug runs need it.
struct BlockDescription {
    BlockData data;  // with its id; a loop with its body
    bool isInToolbox = false;
    std::optional<std::string> thenTarget;  // the section's target when it lies in a then-section
};

class IBlockEditor {
  public:
    virtual ~IBlockEditor() = default;

    // ---- the current actor's programs ----
    // One KEvent per tab, the shown tab's workspace taken first.
    virtual std::vector<KEvent> ExportEvents() = 0;
    // Shows the programs in the tabs; with keepScroll the shown tab's scroll
    // position is read before and restored after.
    virtual void LoadEvents(const std::vector<KEvent>& events, bool keepScroll) = 0;
    // Two empty tabs, the first selected with the event "onEnterScene".
    virtual void ResetEvents() = 0;
    // No tabs: no actor is current.
    virtual void ClearEvents() = 0;
    virtual void SelectFirstEvent() = 0;
    // The actor's icon on the tabs; null resets it.
    virtual void SetActorIcon(KActor* actor) = 0;
    // Removes every then-section whose target is this actor, in every tab.
    virtual void RemoveThenSections(const std::string& targetId) = 0;

    // ---- interactability ----
    // Interactable: the editor's mask hidden and its flag set; else the mask shown.
    virtual void SetInteractable(bool interactable) = 0;
    // The mask alone (a debug run shows it and keeps the flag).
    virtual void SetMaskShown(bool shown) = 0;
    // Blocking: the tabs stop reacting, the event button hides, the workspace
    // takes no input; not blocking restores all three.
    virtual void SetWorkspaceBlocking(bool blocking) = 0;

    // ---- blocks and debug runs ----
    // A block the editor sent on its bus; none for a block it does not know.
    virtual std::optional<BlockDescription> DescribeBlock(const Zodur::Block& block) = 0;
    // The shown program with its ids: the EVENT block, the main blocks in
    // screen order, then one THEN block per then-section.
    virtual std::vector<BlockData> GetShownProgram() = 0;
    // A transparent blocker over the screen for a debug run; a tap on it, or
    // CloseDebugBlocker, closes it and calls onClose once.
    virtual void OpenDebugBlocker(std::function<void()> onClose) = 0;
    virtual void CloseDebugBlocker() = 0;
    virtual bool IsDebugBlockerOpen() const = 0;
    // The debugging display of a step; false when no block on screen has the id.
    virtual bool HandleStepStart(const std::string& blockId, float expectedLifeTime,
                                 bool needIndicator) = 0;
    virtual bool HandleStepStop(const std::string& blockId) = 0;
    virtual void HandleDebugStop() = 0;
    // The wait clock of a "wait" block (seconds 1-5, -1 none) over a world point.
    virtual void ShowWaitClock(int seconds, const glm::vec3& worldPoint) = 0;
    virtual void HideWaitClock() = 0;
};

// The editor of a screen that has none on it yet: every answer neutral, each
// operation logged the first time it is asked. It hands back the programs it
// was handed, so that saving the current actor's programs through it loses
// none; the blocker still opens and closes, so a debug run can end.
class NullBlockEditor : public IBlockEditor {
  public:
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
    bool IsDebugBlockerOpen() const override { return static_cast<bool>(onClose_); }
    bool HandleStepStart(const std::string& blockId, float expectedLifeTime,
                         bool needIndicator) override;
    bool HandleStepStop(const std::string& blockId) override;
    void HandleDebugStop() override;
    void ShowWaitClock(int seconds, const glm::vec3& worldPoint) override;
    void HideWaitClock() override;

  private:
    void Unanswered(const char* operation);

    std::vector<const char*> logged_;
    std::vector<KEvent> shown_;  // the programs of the tabs it would show
    std::function<void()> onClose_;
};
