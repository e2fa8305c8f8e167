#pragma once
// The position of a row of cells, counted in items: 0 has the first item in
// the centre, 1 the second. A drag moves it (cellInterval canvas units an
// item); when the drag ends it scrolls to the nearest item, and ScrollTo
// glides to one. The selection is the item a scroll is headed for, told
// when the scroll starts; the position is told on every step of the way.
#include <functional>

#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

class SnapScroller : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    static constexpr float SNAP_DURATION = 0.35f;

    float cellInterval = 490.0f;
    std::function<void(float position)> onValueChanged;
    std::function<void(int index)> onSelectionChanged;

    // The items in the row; the position stays within them.
    void SetTotalCount(int count);
    int totalCount() const { return totalCount_; }
    float position() const { return position_; }
    bool dragging() const { return dragging_; }

    // At once.
    void JumpTo(int index);
    void ScrollTo(int index, float duration = SNAP_DURATION,
                  engine::Ease ease = engine::Ease::OutCubic);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    int Clamped(int index) const;
    void SetPosition(float position);
    void Select(int index);

    int totalCount_ = 0;
    float position_ = 0.0f;
    int selected_ = -1;
    bool dragging_ = false;
    engine::Tween scroll_;
};
