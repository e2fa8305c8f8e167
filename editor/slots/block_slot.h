#pragma once
// A slot: a column of blocks. The main column of a program, the inner
// column of a loop and each then-section are slots. A slot makes its blocks
// from block records and gives their records back, tells the dragger while a
// dragged block is over it, and shows whether a then-section follows it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "model/editor/block_data.h"

namespace Zodur {

class Block;
class BlockDragger;
class CBlock;

class BlockSlot : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
  public:
    static constexpr float STYLE_FADE_DURATION = 0.2f;

    engine::RectRef content;
    engine::Ref<BlockDragger> dragger;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::LayoutElement> layoutElement;
    std::shared_ptr<engine::Sprite> defaultBackground;
    std::shared_ptr<engine::Sprite> backgroundWithThen;
    engine::Ref<engine::Image> slotBackground;
    engine::Ref<engine::Image> thenArrow;
    // Object templates of the blocks (resource paths).
    std::string blockPrefab;
    std::string cBlockPrefab;
    engine::Ref<CBlock> parentCBlock;
    int originalMinHeight = 0;
    bool isOpen = true;

    // Empties the slot, then makes one block per record, in order; a record
    // whose block cannot be set up is left out.
    virtual void Load(const std::vector<BlockData>& blocksData);
    // Every block below the content leaves the slot and is destroyed.
    void Clear();
    // The records of the blocks directly in the column, in order; what is
    // not a block (the position line, the origin marker) is skipped.
    virtual std::vector<BlockData> GetAllBlocksData(bool withIds) const;
    // The blocks directly in the column, in order.
    std::vector<Block*> Blocks() const;
    void SetOpen(bool open);
    // The look with or without a then-section after it; completeCb runs once
    // the arrow has faded in or out (at once without animation), and never
    // when the slot has no background or arrow.
    void SetStyle(bool withThen, std::function<void()> completeCb, bool preventAnimation);
    void ResetMinHeight();
    void RemoveMinHeight();
    float MinHeight() const;
    void SetMinHeight(float height);
    // Whether this slot lies inside a loop block (its own or an outer one).
    bool IsInsideLoop() const;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  protected:
    void Awake() override;
    void EnsureParts();
    // Makes a block from one record under the content; null when it could not
    // be set up (it is gone again).
    Block* MakeBlock(const BlockData& data);
};

}  // namespace Zodur
