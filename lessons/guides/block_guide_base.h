#pragma once
// What the block steps (kinds 3 to 6) share. Each leads the child through
// adding one block to the shown program and giving it its value:
//   1. block selection: only the lesson's block stays in the toolbox, a spot
//      lights it, a hint in the program shows where it goes and a finger
//      shows the drag (a drop outside the program lets the child try again);
//   2. the value, each kind its own (a drop-down option, an actor or a stage
//      position picked, a voice recorded);
//   3. the debug tap: a spot on the new block; the child's tap starts a
//      one-block debug run, and the step ends when that run stops.
// While it runs the step listens to the block editor's drags, taps and
// choices and handles the runtime's stops in the controller's place; its end
// swaps them back. A phase reacts only to the events it waits for.
#include <memory>
#include <string>

#include "editor/bus/editor_event_bus.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "lessons/guide/guide_base.h"
#include "lessons/runners/guide_file.h"
#include "runtime/event.h"
#include "runtime/heart_structs.h"

namespace Zodur {
class ZodurWrapper;
}

namespace lessons {

class GuideFingerAnim;

class BlockGuideBase : public GuideBase {
  public:
    static constexpr float ROUND_SPOT = 1.2f;

    enum class Phase { Idle, BlockSelection, Value, DebugTap, DebugRun, Finished };

    BlockGuideBase(GuideMask& mask, const GuideEntry& entry, GuideScreen screen);

    void Start(std::function<void()> onFinish) override;
    void SetUIActive(bool active) override;
    void Finish(bool reActiveUI) override;

    Phase phase() const { return phase_; }
    Zodur::Block* CurrentBlock() const { return currentBlock.get(); }
    GuideFingerAnim* Finger() const { return finger.get(); }
    engine::GameObject* BlockTips() const { return blockTips.get(); }
    const std::string& TargetBlock() const { return targetBlock; }
    bool SingleDebugAsked() const { return singleDebug; }

  protected:
    virtual void BlockSelect();
    virtual void SetParamImage();
    // The value phase, after the block was dropped into the program.
    virtual void ValuePhase() = 0;
    virtual void ZodurItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                const Zodur::BlockEventArgs&) {}
    virtual void ZodurInputClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                 const Zodur::BlockEventArgs&) {}
    void ZodurDragStart(Zodur::Event<Zodur::DragStartArgs>&, const Zodur::DragStartArgs& args);
    void ZodurDragEnd(Zodur::Event<Zodur::DragEndArgs>&, const Zodur::DragEndArgs& args);
    void BlockClick(Zodur::Event<Zodur::BlockClickArgs>&, const Zodur::BlockClickArgs&) {}
    void HeartStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&);

    void SetInteractionPanel();
    void SingleDebug();
    void SetPhase(Phase phase);
    void ShowMask(bool shown);
    // The picture at a path under the drop hint (e.g. "Content/Param/icon").
    engine::Image* HintPicture(const char* path) const;
    // Kind 6 after a cancelled recording: the block selection again.
    void RestartBlockSelection();

    engine::Ref<Zodur::ZodurWrapper> wrapper;
    std::string paramBg;
    std::string paramIcon;
    std::string targetBlock;
    bool sectionDebug = false;
    bool singleDebug = false;
    engine::Ref<engine::GameObject> blockTips;
    engine::Ref<GuideFingerAnim> finger;
    engine::Ref<Zodur::Block> currentBlock;
    engine::RectRef interactionPanel;

  private:
    void AddListener();
    void RemoveListener();
    void ShowHint();
    void DebugTapped();

    Phase phase_ = Phase::Idle;
    bool listening_ = false;
};

}  // namespace lessons
