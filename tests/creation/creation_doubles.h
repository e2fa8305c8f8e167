#pragma once
// Doubles of what the creation screen's controller is handed: a block editor
// that keeps the shown programs as records and names blocks by token, and
// sounds and screen parts that write down what they were asked.
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "creation/controller/block_editor.h"
#include "creation/controller/screen_parts.h"
#include "creation/controller/stage_sounds.h"

namespace creation_test {

// Stands for a block on screen: the editor's bus carries its address only.
struct BlockToken {
    char byte = 0;
    Zodur::Block* block() { return reinterpret_cast<Zodur::Block*>(this); }
};

class FakeBlockEditor : public IBlockEditor {
  public:
    std::vector<KEvent> ExportEvents() override { return tabs; }
    void LoadEvents(const std::vector<KEvent>& events, bool) override { tabs = events; }
    void ResetEvents() override;
    void ClearEvents() override { tabs.clear(); }
    void SelectFirstEvent() override {}
    void SetActorIcon(KActor*) override {}
    void RemoveThenSections(const std::string& targetId) override;
    void SetInteractable(bool value) override { interactable = value; }
    void SetMaskShown(bool shown) override { maskShown = shown; }
    void SetWorkspaceBlocking(bool value) override { blocking = value; }
    std::optional<BlockDescription> DescribeBlock(const Zodur::Block& block) override;
    std::vector<BlockData> GetShownProgram() override { return shownProgram; }
    void OpenDebugBlocker(std::function<void()> onClose) override { onClose_ = onClose; }
    void CloseDebugBlocker() override;
    bool IsDebugBlockerOpen() const override { return static_cast<bool>(onClose_); }
    bool HandleStepStart(const std::string& blockId, float, bool needIndicator) override;
    bool HandleStepStop(const std::string& blockId) override;
    void HandleDebugStop() override { steps.push_back("debug stop"); }
    void ShowWaitClock(int seconds, const glm::vec3& worldPoint) override {
        waitClock = std::make_pair(seconds, worldPoint);
    }
    void HideWaitClock() override { waitClock.reset(); }

    // A block on screen, known by its token.
    Zodur::Block* Show(BlockToken& token, BlockDescription description);

    std::vector<KEvent> tabs;  // the shown actor's programs
    std::vector<BlockData> shownProgram;
    std::map<const Zodur::Block*, BlockDescription> blocks;
    std::set<std::string> onScreen;  // ids the debugging display finds
    std::vector<std::string> steps;  // "start <id> indicator|plain", "stop <id>", "debug stop"
    std::optional<std::pair<int, glm::vec3>> waitClock;
    std::vector<std::string> removedThenTargets;
    bool interactable = true;
    bool maskShown = false;
    bool blocking = false;

  private:
    std::function<void()> onClose_;
};

class RecordingSounds : public IStageSounds {
  public:
    void PlayEffect(int id) override { heard.push_back("effect " + std::to_string(id)); }
    bool IsEffectPlaying(int) const override { return false; }
    void StopEffects() override { heard.push_back("effects stopped"); }
    void StopSounds() override { heard.push_back("sounds stopped"); }
    void MusicToEditing() override { track = "editing"; }
    void MusicToRunning() override { track = "running"; }
    void PauseMusic() override { heard.push_back("music paused"); }
    void UnPauseMusic() override { heard.push_back("music resumed"); }

    std::vector<std::string> heard;
    std::string track = "editing";
};

// Neutral parts that keep what the pick and recording panels were asked.
class RecordingScreen : public NullScreenParts {
  public:
    void ShowEditingPanel(bool shown) override { editingPanel = shown; }
    void SetStagePanelActive(bool active) override { stagePanel = active; }
    void ShowRunningPanel(bool shown) override { runningPanel = shown; }
    void ShowEnding(bool shown) override { ending = shown; }
    void ShowSceneNumber(int index) override { sceneNumber = index; }
    void OpenPickingPanel(const PickingParams& params) override { picks.push_back(params); }
    void CheckMicrophonePermission(std::function<void()> granted,
                                   std::function<void()> refused) override {
        if (microphone)
            granted();
        else
            refused();
    }
    void StartRecord(KActor&, PickCallback stopped) override { recording = std::move(stopped); }

    bool editingPanel = false;
    bool stagePanel = false;
    bool runningPanel = false;
    bool ending = false;
    int sceneNumber = -1;
    bool microphone = false;
    std::vector<PickingParams> picks;
    PickCallback recording;
};

}  // namespace creation_test
