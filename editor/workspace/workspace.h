#pragma once
// The workspace: one event program of the current actor. The event chooser
// heads it; a scrolling column holds the main slot with the program's blocks,
// then the then-sections, then the button that adds one. It loads a program
// from records and hands it back as records, and it scrolls for block taps,
// the dragger and the debugging display. The program lives in the blocks on
// screen; nothing else keeps it.
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "model/editor/block_data.h"

namespace Zodur {

class BlockSlot;
class EventButton;
class ThenSlot;

// One program as the editor hands it out: the EVENT record, the main slot's
// blocks, then one THEN record per then-section.
struct WorkspaceData {
    std::vector<BlockData> blocks;
    float scrollPosition = 0.0f;
};

class Workspace : public engine::Component, public engine::IBeginDragHandler {
  public:
    static constexpr int ADD_THEN_SOUND = 4002;

    engine::Ref<EventButton> eventButton;
    engine::Ref<BlockSlot> defaultSlot;
    std::vector<engine::Ref<ThenSlot>> thenSlots;  // those with a target, in screen order
    std::string thenSlotPrefab;                    // object template (resource path)
    engine::Ref<engine::Button> addThen;
    // Shown with the program area: a run needs a chosen event.
    engine::Ref<engine::GameObject> debuggingTrigger;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::RectRef content;
    engine::RectRef viewport;
    bool interactable = true;
    engine::Ref<engine::ScrollRect> scrollRect;

    // Shows a program: the event, the main blocks up to the first THEN
    // record, then one section per THEN record whose actor is on the stage;
    // the column scrolled to contentPosition.
    void Load(const std::vector<BlockData>& blocksData, float contentPosition);
    WorkspaceData GetWorkspaceData(bool withIds) const;
    BlockData GenerateEventBlock(bool withId) const;
    void Clear();
    // Adds a then-section and asks for its actor (the add button's tap).
    void AddThenSlot();
    // Removes every then-section whose actor has this id.
    void RemoveThenSlot(const std::string& nameToRemove);

    // Scrolling, on the column's anchored y (larger shows lower parts).
    float ConstrainAnchoredY(float y) const;
    void MoveContent(float diff);
    engine::Tween MoveContentIn(float diff, float duration);
    void MoveContentTo(float targetPositionY);
    float GetRemainingUpHeight() const;
    float ContentY() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    // The program's column, add-then button and debugging trigger (the event
    // chooser shows them while an event is chosen).
    void ShowColumn(bool shown);

  protected:
    void Awake() override;

  private:
    void HandleAddThenClick();
    BlockSlot* LastSlot() const;
    void FadeAddButton(float alpha);
    void RebuildLayout();
};

}  // namespace Zodur
