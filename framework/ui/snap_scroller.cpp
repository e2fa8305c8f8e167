/*
 * Moves a fractional position along the row by drag, jump or tween, all through SetPosition, which
 * clamps and reports it. Each new movement first kills the running tween, so two never write the
 * position at once.
 */
#include "framework/ui/snap_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

void SnapScroller::SetTotalCount(int count) {
    totalCount_ = std::max(count, 0);
    // Pulls the position back inside a shrunken row; the selection is left as it was.
    SetPosition(position_);
}

int SnapScroller::Clamped(int index) const {
    // An empty row gives 0.
    return std::clamp(index, 0, std::max(totalCount_ - 1, 0));
}

void SnapScroller::SetPosition(float position) {
    position_ = std::clamp(position, 0.0f, static_cast<float>(std::max(totalCount_ - 1, 0)));
    if (onValueChanged) onValueChanged(position_);
}

void SnapScroller::Select(int index) {
    if (index == selected_) return;
    selected_ = index;
    if (onSelectionChanged) onSelectionChanged(index);
}

void SnapScroller::JumpTo(int index) {
    scroll_.Kill();
    index = Clamped(index);
    SetPosition(static_cast<float>(index));
    Select(index);
}

void SnapScroller::ScrollTo(int index, float duration, engine::Ease ease) {
    scroll_.Kill();
    index = Clamped(index);
    Select(index);
    scroll_ =
        engine::Tweens::Float([this] { return position_; }, [this](float at) { SetPosition(at); },
                              static_cast<float>(index), duration);
    // The tween's callbacks hold this, hence the link to the component.
    scroll_.SetEase(ease).SetLink(this);
}

void SnapScroller::OnBeginDrag(engine::PointerEventData&) {
    scroll_.Kill();
    dragging_ = true;
}

void SnapScroller::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || cellInterval <= 0.0f) return;
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // Pointer movement is in screen pixels: -98 at scale 2 is -49 canvas units, which over an
    // interval of 490 adds 0.1 to the position.
    const float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // Dragging the row to the left brings the later items in.
    SetPosition(position_ - e.delta.x / scale / cellInterval);
}

void SnapScroller::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // A drag let go at 1.6 scrolls to item 2.
    ScrollTo(static_cast<int>(std::lround(position_)));
}
