#pragma once
// What every lesson step shares: how it takes the creation screen over
// (hiding and locking its controls, but never the back button, the child's
// way out of a lesson) and gives it back, the mask's overlay colour kept and
// restored, and waits that end with the step.
//
// A step is handed the screen it runs on (GuideScreen) when it is built; it
// never looks the screen up. Steps are owned by shared pointers (the lesson
// runner's), and every wait a step starts holds it weakly and is dropped once
// the step has finished, so nothing runs on a step after its end.
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "lessons/guide/guide_mask.h"
#include "lessons/guide/i_guide.h"

struct BlockConfig;
class GameController;
class KComponents;
namespace Zodur {
class Block;
class Workspace;
}  // namespace Zodur

namespace lessons {

// The creation screen a lesson plays on.
struct GuideScreen {
    engine::Ref<GameController> controller;
    engine::Ref<KComponents> comps;
};

class GuideBase : public IGuide, public std::enable_shared_from_this<GuideBase> {
  public:
    GuideBase(GuideMask& mask, GuideScreen screen);

    void Start(std::function<void()> onFinish) override;
    // Shows (true) or hides (false) the controls a step keeps from the child.
    virtual void SetUIActive(bool active);
    // Restores the overlay's colour; the kinds end the step and call onFinish.
    void Finish(bool reActiveUI) override;

    bool finished() const { return finished_; }

  protected:
    // The blocks of the toolbox, in order.
    std::vector<Zodur::Block*> ToolboxBlocks() const;
    // The first shown toolbox block of the type; null when none.
    Zodur::Block* ToolboxBlock(const std::string& type) const;
    // Shows or hides every toolbox block for which other() holds.
    void ShowToolboxBlocks(bool active, const std::function<bool(const Zodur::Block&)>& other);
    // The block settings' look of a type (the editor's, above the workspace); null when unknown.
    const BlockConfig* ConfigOf(const std::string& type) const;
    // Runs fn now when the toolbox holds blocks, else one frame later.
    void WhenToolboxReady(std::function<void()> fn);
    // The overlay at its colour times alpha (0: clear, touches still filtered).
    void SetOverlayAlpha(float alpha);

    // Waits that are dropped when the step finishes or moves to a new phase.
    void AfterFrames(int frames, std::function<void()> fn);
    void AfterTime(double seconds, std::function<void()> fn);
    void AfterRealTime(double seconds, std::function<void()> fn);
    // Polled once a frame; at once when pred holds already.
    void WhenTrue(std::function<bool()> pred, std::function<void()> fn);
    // Drops the waits under way (a new phase begins).
    void NewPhase() { ++phase_; }
    // onFinish once, however many ends are reported.
    void CallOnFinish();
    // A wait's continuation, run only while the step and its phase stand.
    std::function<void()> Guarded(std::function<void()> fn);

    engine::Ref<GuideMask> mask;
    std::function<void()> onFinish;
    engine::Ref<engine::Graphic> maskImage;
    glm::vec4 maskColor{0.0f};
    engine::Ref<GameController> controller;
    engine::Ref<Zodur::Workspace> workSpace;
    engine::Ref<KComponents> kComps;
    engine::RectRef toolBoxcontent;
    bool finished_ = false;

  private:
    int phase_ = 0;
};

}  // namespace lessons
