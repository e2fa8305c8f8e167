/*
 * Turns the start and stop of each program step into a lit block, a scrolled program and a
 * travelling indicator. A step start first scrolls the block into reach, then hands it to the
 * indicator, which measures it on the screen and builds a sequence of moves that the next step
 * kills and replaces. Positions are pixels while the content scrolls in canvas units, so distances
 * are converted by the canvas scale on the way. The indicator's column and the debugger's lines
 * are measured once and kept.
 */
#include "editor/debugger/block_debugger.h"

#include <algorithm>

#include "editor/blocks/block.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/workspace.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

ScreenSpan ScreenSpanOf(const ZodurWrapper& zodur, engine::GameObject& object) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (!rect) return {};
    // Starts from reversed extremes so that the first corner replaces both. An object with no rect
    // gives a zero span instead, and its zero height keeps MoveDown from splitting the travel.
    ScreenSpan span{-1e9f, 1e9f};
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        float y = zodur.GetScreenXY(corner).y;
        span.top = std::max(span.top, y);
        span.bottom = std::min(span.bottom, y);
    }
    return span;
}

// ---- the indicator ----

void DebuggingIndicator::Start() { transform().SetLocalScale(glm::vec3(0.0f)); }

// Must run before the first PlaceAt, which needs screenX_; later calls return early, so the column
// does not follow later layout changes.
void DebuggingIndicator::TakePlace() {
    ZodurWrapper* host = zodur.get();
    if (placeTaken_ || !host) return;
    // Once the editor is laid out: the indicator's column and the canvas scale.
    engine::Canvas::ForceUpdateCanvases();
    screenX_ = host->GetScreenXY(*gameObject()).x;
    scaleFactor_ = host->CanvasScale();
    placeTaken_ = true;
}

float DebuggingIndicator::ScreenY() const {
    ZodurWrapper* host = zodur.get();
    return host ? host->GetScreenXY(*gameObject()).y : 0.0f;
}

void DebuggingIndicator::PlaceAt(float screenY) {
    ZodurWrapper* host = zodur.get();
    auto* parent = transform().parent();
    auto* parentRect = parent ? engine::RectTransform::Of(*parent->gameObject()) : nullptr;
    if (!host || !parentRect) return;
    glm::vec3 world;
    if (engine::rect_utility::ScreenPointToWorldPointInRectangle(*parentRect, {screenX_, screenY},
                                                                 host->Camera(), world))
        transform().SetPosition(world);
}

// Drives the screen height, not the local position, so content scrolling does not disturb the
// target. The callbacks hold a Ref because the tween may outlive the indicator.
engine::Tween DebuggingIndicator::MoveTo(float screenY, float duration) {
    engine::Ref<DebuggingIndicator> self(this);
    return engine::Tweens::Float([self] { return self ? self->ScreenY() : 0.0f; },
                                 [self](float y) {
                                     if (self) self->PlaceAt(y);
                                 },
                                 screenY, duration)
        .SetEase(engine::Ease::Linear)
        .SetLink(this);
}

void DebuggingIndicator::Show() {
    if (isOn_) return;
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutSine);
    isOn_ = true;
}

void DebuggingIndicator::Hide() {
    if (!isOn_) return;
    // Ends the travel first; otherwise a queued callback could start another move while the
    // indicator shrinks.
    sequence_.Kill();
    engine::Ref<Workspace> ws = workspace;
    engine::Tweens::Scale(transform(), 0.0f, 0.2f).SetEase(engine::Ease::OutSine).OnComplete([ws] {
        if (ws) ws->MoveContentIn(-ws->ContentY(), 0.2f).SetEase(engine::Ease::OutSine);
    });
    isOn_ = false;
}

void DebuggingIndicator::MoveToStartPosition(float startScreenY) {
    PlaceAt(startScreenY);
    if (!isOn_) Show();
}

void DebuggingIndicator::PositionAndRun(Block& block, float duration, float dividedLineY) {
    ZodurWrapper* host = zodur.get();
    if (!host) return;
    TakePlace();
    // A 6 s block is travelled in 4 s; a 2 s block keeps its 2 s.
    float d = std::min(maxMovingDuration, duration);
    sequence_.Kill();
    sequence_ = engine::Tweens::NewSequence();
    sequence_.SetLink(this);
    ScreenSpan span = ScreenSpanOf(*host, *block.gameObject());
    blockHeight_ = span.height();
    // Placed at the block's top before MoveTo is queued, since the move starts from the current
    // height.
    MoveToStartPosition(span.top);
    float up = workspace ? workspace->GetRemainingUpHeight() * scaleFactor_ : 0.0f;
    float rest = MoveDown(span.top, blockHeight_, dividedLineY, d, up);
    if (rest <= 0.0f) return;
    engine::Ref<Block> ref(&block);
    // The time left is in proportion to the pixels left, which keeps the speed even. A rest above
    // zero implies a positive height, so the division is sound.
    MoveWorkspaceContentUp(d * rest / blockHeight_, up, rest, [this, ref](float t) {
        if (ref) ContinuousMoveDown(*ref, t);
    });
}

float DebuggingIndicator::MoveDown(float top, float h, float lineY, float d, float up) {
    if (h > 0.0f && lineY > top - h && up > 0.0f && top > lineY) {
        sequence_.Append(MoveTo(lineY, (top - lineY) * d / h));
        return h - (top - lineY);
    }
    sequence_.Append(MoveTo(top - h, d));
    sequence_.Play();
    return 0.0f;
}

void DebuggingIndicator::MoveWorkspaceContentUp(float remaining, float up, float rest,
                                                std::function<void(float)> next) {
    Workspace* ws = workspace.get();
    if (!ws) return;
    if (up > rest) {
        sequence_.Append(
            ws->MoveContentIn(rest / scaleFactor_, remaining).SetEase(engine::Ease::Linear));
    } else {
        // The program runs out of scroll before the block ends. With 2 s and 100 pixels left but
        // 40 to scroll, scrolling takes 0.8 s and the indicator walks the last 60 pixels in 1.2 s,
        // still 50 pixels a second.
        float second = remaining * up / rest;
        float left = remaining - second;
        sequence_.Append(
            ws->MoveContentIn(up / scaleFactor_, second).SetEase(engine::Ease::Linear));
        sequence_.AppendCallback([next, left] { next(left); });
    }
    sequence_.Play();
}

void DebuggingIndicator::ContinuousMoveDown(Block& block, float duration) {
    ZodurWrapper* host = zodur.get();
    if (!host) return;
    // Measured again because the scroll has just moved the block's bottom edge.
    ScreenSpan span = ScreenSpanOf(*host, *block.gameObject());
    sequence_ = engine::Tweens::NewSequence();
    sequence_.SetLink(this);
    sequence_.Append(MoveTo(span.bottom, duration));
    sequence_.Play();
}

// ---- the debugger ----

void BlockDebugger::TakeLines() {
    ZodurWrapper* host = zodur.get();
    EventPanel* panel = eventPanel.get();
    if (!host || linesTaken_) return;
    engine::Canvas::ForceUpdateCanvases();
    float e = static_cast<float>(engine::Screen::height());
    if (panel) e = ScreenSpanOf(*host, *panel->gameObject()).bottom;
    // With the panel's bottom edge at 900 pixels, the divide line is at 450 and the restart height
    // at 840. With no panel the screen height stands in for that edge.
    dividedLineY_ = e * 0.5f;
    defaultStartY_ = e - 60.0f;
    linesTaken_ = true;
}

void BlockDebugger::HandleStepStart(Block& block, float duration, bool needIndicator) {
    block.SetRunningHighlight(true);
    block.SetIconAnimatorEnabled(true);
    if (!needIndicator) return;
    ZodurWrapper* host = zodur.get();
    DebuggingIndicator* indicator = debuggingIndicator.get();
    if (!host || !indicator) return;
    // Both lines are zero until this has run, so it comes before the comparisons below.
    TakeLines();
    float s = host->CanvasScale();
    float y = ScreenSpanOf(*host, *block.gameObject()).top;
    Workspace* ws = workspace.get();
    if (!indicator->isOn() || y < indicator->ScreenY()) {
        // Below the indicator: its top comes up to the line.
        if (y < dividedLineY_ && ws) ws->MoveContent((dividedLineY_ - y) / s);
    } else if (y > static_cast<float>(engine::Screen::height()) && ws) {
        // Above the screen (a loop starting over): brought back into view.
        ws->MoveContent((defaultStartY_ - y) / s);
    }
    // The scroll above must reach the layout before PositionAndRun measures the block.
    engine::Canvas::ForceUpdateCanvases();
    indicator->PositionAndRun(block, duration, dividedLineY_);
}

void BlockDebugger::HandleStepStop(Block& block) {
    block.SetRunningHighlight(false);
    block.SetIconAnimatorEnabled(false);
}

void BlockDebugger::HandleDebugStop() {
    if (DebuggingIndicator* indicator = debuggingIndicator.get()) indicator->Hide();
}

}  // namespace Zodur
