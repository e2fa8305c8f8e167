#pragma once
// The dragger moves one block at a time: a copy pulled out of the toolbox, or
// a block taken out of the workspace. While the pointer moves, the position
// line shows where the block would land and a marker keeps its old place
// open; near the top or bottom edge of the workspace the program scrolls by
// itself. On release the block slides into the line's place in 0.12 s, or,
// with no line shown, vanishes with the delete animation. Blocks land only
// while the child edits.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace Zodur {

class Block;
class BlockSlot;
class OriginPositionMarker;
class PositionLine;
class Workspace;

class BlockDragger : public engine::Component {
  public:
    static constexpr float SETTLE_DURATION = 0.12f;
    static constexpr float SHOW_INPUT_DELAY = 0.06f;

    // Object templates (resource paths).
    std::string positionLinePrefab;
    std::string originPositionMarkerPrefab;
    std::string deleteBlockAnimationPrefab;

    engine::Ref<Block> draggingBlock;
    std::vector<engine::Ref<BlockSlot>> targetSlots;  // open slots under the pointer
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<PositionLine> positionLine;
    engine::Ref<OriginPositionMarker> originPositionMarker;
    engine::Ref<Workspace> workspace;

    // False when refused: a block is already dragged or settling, or the
    // toolbox copy could not be made.
    bool HandleDragStart(Block& block, engine::PointerEventData& e);
    void HandleDrag(engine::PointerEventData& e);
    void HandleDragEnd(engine::PointerEventData& e);
    // Also while the released block settles.
    bool IsDragging() const { return static_cast<bool>(draggingBlock); }
    void Clear();

    void AddTargetSlot(BlockSlot& slot);
    void RemoveTargetSlot(BlockSlot& slot);
    // The innermost open slot under the pointer; null when none.
    BlockSlot* DropSlot() const;
    // Canvas units to screen pixels.
    float Scale() const;
    void PlaceOrHide();

  protected:
    void Start() override;
    void Update() override;

  private:
    void EnsureParts();
    void AutoScroll();
    void Settle(Block& block);
    void DeleteDropped(Block& block);
};

}  // namespace Zodur
