#pragma once
// What the editor shows while a program is debug-run: the running block lit
// with its icon moving and, in a run of a whole tab, an indicator that runs
// down along the running block for as long as the block is expected to take.
// The program scrolls under the indicator so that it does not pass below the
// divide line while the program can still scroll: the travel is split between
// moving the indicator and scrolling the content, at one speed.
//
// Positions are screen pixels measured up from the bottom edge.
#include <functional>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Zodur {

class Block;
class EventPanel;
class Workspace;
class ZodurWrapper;

class DebuggingIndicator : public engine::Component {
  public:
    static constexpr float maxMovingDuration = 4.0f;

    engine::Ref<ZodurWrapper> zodur;
    engine::Ref<Workspace> workspace;

    bool isOn() const { return isOn_; }
    float ScreenY() const;
    void Show();
    // Shrinks away, then brings the program back to its top.
    void Hide();
    // Travels down the block in min(duration, maxMovingDuration) seconds.
    void PositionAndRun(Block& block, float duration, float dividedLineY);

  protected:
    void Start() override;

  private:
    void TakePlace();
    void MoveToStartPosition(float startScreenY);
    // Appends the indicator's move; returns the part of the block left for
    // the content to scroll (0 when the move reaches the block's bottom).
    float MoveDown(float startScreenY, float blockScreenHeight, float dividedLineY, float duration,
                   float workspaceRemainingUpHeight);
    void MoveWorkspaceContentUp(float remainingDuration, float workspaceRemainingUpHeight,
                                float remainingDistance, std::function<void(float)> next);
    void ContinuousMoveDown(Block& block, float duration);
    void PlaceAt(float screenY);
    engine::Tween MoveTo(float screenY, float duration);

    bool isOn_ = false;
    bool placeTaken_ = false;
    float screenX_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float blockHeight_ = 0.0f;  // of the block travelled, in pixels
    engine::Sequence sequence_;
};

class BlockDebugger : public engine::Component {
  public:
    engine::Ref<DebuggingIndicator> debuggingIndicator;
    engine::Ref<ZodurWrapper> zodur;
    engine::Ref<Workspace> workspace;
    engine::Ref<EventPanel> eventPanel;

    void HandleStepStart(Block& block, float duration, bool needIndicator);
    void HandleStepStop(Block& block);
    void HandleDebugStop();

    float dividedLineY() const { return dividedLineY_; }

  private:
    // Taken once, when the first step shows: the editor is laid out by then.
    void TakeLines();

    bool linesTaken_ = false;
    float dividedLineY_ = 0.0f;
    float defaultStartY_ = 0.0f;
};

// A block's top and bottom edges on the screen.
struct ScreenSpan {
    float top = 0.0f, bottom = 0.0f;
    float height() const { return top - bottom; }
};
ScreenSpan ScreenSpanOf(const ZodurWrapper& zodur, engine::GameObject& object);

}  // namespace Zodur
