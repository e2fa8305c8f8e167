/*
 * Builds on the plain block's set-up and then keeps the loop as tall as its contents. SetupBlock
 * lets the base class do its part, replaces the size, places the inner slot and loads the children
 * into it. The two heights it stores last are what lets FollowContentHeight start working, once
 * per frame from Update.
 */
#include "editor/blocks/c_block.h"

#include "editor/blocks/block_configs.h"
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_input.h"
#include "editor/slots/block_slot.h"
#include "engine/files/resources.h"
#include "engine/ui/layout.h"
#include "framework/helpers/screen_tool.h"

namespace Zodur {

void CBlock::Awake() {
    Block::Awake();
    if (!wrapSlot) wrapSlot = gameObject()->GetComponentInChildren<BlockSlot>(true);
    if (wrapSlot) wrapSlot->parentCBlock = this;
}

bool CBlock::SetupBlock(const BlockData& data, Toolbox* toolbox) {
    // The base call also reaches BuildInput below, as it is virtual, and gives the block the plain
    // size that is replaced next.
    if (!Block::SetupBlock(data, toolbox)) return false;
    const BlockConfigs& g = *blockConfigs;
    engine::RectTransform* rect = blockRect();
    if (toolbox) {
        rect->SetSizeDelta({g.cBlockEdgeInToolbox, g.cBlockEdgeInToolbox});
        if (wrapSlot) wrapSlot->SetOpen(false);
    } else {
        rect->SetSizeDelta({g.cBlockDefaultWidth, g.cBlockDefaultHeight});
        if (wrapSlot) {
            // The inner column starts below the loop's top arm and right of its side.
            float top = g.cBlockDefaultHeight * 0.297f;
            // What is left for the slot is exactly one block. On a tablet top is 172 * 0.297 =
            // 51.08 and bottom is 172 - 76 - 51.08 = 44.92, leaving 76.
            float bottom = g.cBlockDefaultHeight - g.blockHeight - top;
            if (engine::RectTransform* slotRect =
                    engine::RectTransform::Of(*wrapSlot->gameObject())) {
                // Stretched anchors with fixed offsets make the slot grow along with the block.
                slotRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                slotRect->SetOffsetMin({g.cBlockDefaultWidth * 0.233f, bottom});
                slotRect->SetOffsetMax({0.0f, -top});
            }
            wrapSlot->SetOpen(true);
        }
    }
    if (wrapSlot && data.childBlocks) wrapSlot->Load(*data.childBlocks);
    // The height of the arms alone, 172 - 76 = 96 on a tablet; it stays constant while the
    // contents change.
    pathHeight = g.cBlockDefaultHeight - g.blockHeight;
    minContentHeight = g.blockHeight;
    return true;
}

// Only the count keys are built here; any other type leaves the loop without an input.
void CBlock::BuildInput(const BlockInputConfig& config) {
    if (config.type != BlockInputType::Keyboard) return;
    engine::GameObject* object =
        engine::Resources::InstantiateTemplate(keyboardInputPrefab, &transform());
    KInput* built = object ? object->GetComponent<KInput>() : nullptr;
    IBlockInput* blockInput = AsBlockInput(built);
    if (!blockInput) return;
    blockInput->parentBlock = this;
    blockInput->Configure(config);
    const BlockConfigs& g = *blockConfigs;
    engine::RectTransform* rect = engine::RectTransform::Of(*object);
    rect->SetSizeDelta({g.cBlockInputEdge, g.cBlockInputEdge});
    // On a phone this gives 118.784 - 6 = 112.784; a tablet uses its 92 unchanged.
    float x = g.cBlockInputX - (ScreenTool::IsTablet() ? 0.0f : INPUT_X_OFFSET_PHONE);
    rect->SetAnchoredPosition({x, g.cBlockInputY});
    object->SetActive(false);
    input = built;
}

BlockData CBlock::GetData(bool withId) const {
    BlockData data = Block::GetData(withId);
    // Replaces the empty list from the base with the slot's blocks, passing on the choice about
    // ids.
    if (wrapSlot) data.childBlocks = wrapSlot->GetAllBlocksData(withId);
    return data;
}

void CBlock::Update() {
    Block::Update();
    FollowContentHeight();
}

// On a tablet, contents of 152 give a block of 152 + 96 = 248, while contents of 30 count as 76
// and give the default 172. The cache keeps the layout from being rebuilt every frame; it starts
// at 0, below any allowed height, so the first pass applies.
void CBlock::FollowContentHeight() {
    if (InToolbox() || !pathHeight || !minContentHeight || !wrapSlot || !wrapSlot->content) return;
    float h = std::max(wrapSlot->content->height(), *minContentHeight);
    if (h == contentHeightCache) return;
    blockRect()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h + *pathHeight);
    // Rebuilt at once so the neighbours make room in the same frame.
    if (engine::RectTransform* parent = blockRect()->parentRect())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    contentHeightCache = h;
}

}  // namespace Zodur
