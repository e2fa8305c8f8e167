/*
 * Fills a column with blocks instantiated from templates, reads them back as records, and offers
 * the column to the dragger as a target. Load empties the column and sends each record through
 * MakeBlock; GetAllBlocksData goes the other way, over the direct children that Blocks finds. The
 * setters call EnsureParts themselves, so they work before Awake has run. The pointer handlers act
 * only while the slot is open and a drag is under way.
 */
#include "editor/slots/block_slot.h"

#include "editor/blocks/block_utils.h"
#include "editor/blocks/c_block.h"
#include "editor/drag/block_dragger.h"
#include "engine/files/resources.h"
#include "engine/ui/ui_tweens.h"

namespace Zodur {

void BlockSlot::Awake() {
    if (!dragger) dragger = gameObject()->GetComponentInParent<BlockDragger>(true);
    EnsureParts();
    SetStyle(false, nullptr, true);
}

void BlockSlot::EnsureParts() {
    // A hidden slot has not woken yet, but its height and openness are set all the same.
    if (!layoutElement) layoutElement = BU::GetOrAddComponent<engine::LayoutElement>(*gameObject());
    if (!canvasGroup) canvasGroup = BU::GetOrAddComponent<engine::CanvasGroup>(*gameObject());
}

Block* BlockSlot::MakeBlock(const BlockData& data) {
    if (!content) return nullptr;
    // Only SURROUNDING uses the loop template; each other kind gets the plain one.
    const std::string& path = data.kind == BlockKind::SURROUNDING ? cBlockPrefab : blockPrefab;
    engine::GameObject* object = engine::Resources::InstantiateTemplate(path, content.get());
    Block* block = object ? object->GetComponent<Block>() : nullptr;
    if (!block) return nullptr;
    if (!block->Setup(data, nullptr)) {
        block->RemoveSelf();
        return nullptr;
    }
    // Setup may succeed and still leave the object marked destroyed; callers get null then too.
    return block->gameObject()->IsDestroyed() ? nullptr : block;
}

void BlockSlot::Load(const std::vector<BlockData>& blocksData) {
    Clear();
    for (const BlockData& data : blocksData) MakeBlock(data);
}

void BlockSlot::Clear() {
    if (!content) return;
    // Collects nested blocks as well, before the first one is detached.
    for (Block* block : content->gameObject()->GetComponentsInChildren<Block>(true)) {
        engine::GameObject* object = block->gameObject();
        if (object->IsDestroyed()) continue;
        // Detached first, so that Blocks no longer finds it even if the destruction takes effect
        // later.
        object->transform().SetParent(nullptr, false);
        object->SetActive(false);
        engine::Destroy(object);
    }
}

std::vector<Block*> BlockSlot::Blocks() const {
    std::vector<Block*> blocks;
    if (!content) return blocks;
    engine::Transform& column = *content.get();
    for (int i = 0; i < column.childCount(); ++i)
        if (Block* block = column.GetChild(i)->gameObject()->GetComponent<Block>())
            blocks.push_back(block);
    return blocks;
}

std::vector<BlockData> BlockSlot::GetAllBlocksData(bool withIds) const {
    std::vector<BlockData> records;
    for (Block* block : Blocks()) records.push_back(block->GetData(withIds));
    return records;
}

void BlockSlot::SetOpen(bool open) {
    // Returns before EnsureParts, so SetOpen(true) on a new slot, which starts open, creates
    // nothing.
    if (open == isOpen) return;
    EnsureParts();
    if (canvasGroup) {
        canvasGroup->interactable = open;
        canvasGroup->blocksRaycasts = open;
    }
    isOpen = open;
}

// The background changes at once in either direction; only the arrow fades.
void BlockSlot::SetStyle(bool withThen, std::function<void()> completeCb, bool preventAnimation) {
    if (!slotBackground || !thenArrow) return;
    engine::Image& arrow = *thenArrow;
    auto setAlpha = [&arrow](float a) { arrow.color.a = a; };
    if (withThen) {
        slotBackground->sprite = backgroundWithThen;
        arrow.gameObject()->SetActive(true);
        if (preventAnimation) {
            setAlpha(1.0f);
            if (completeCb) completeCb();
            return;
        }
        // Starts from invisible even if the arrow was already showing.
        setAlpha(0.0f);
        engine::UITweens::Fade(arrow, 1.0f, STYLE_FADE_DURATION)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([completeCb] {
                if (completeCb) completeCb();
            });
        return;
    }
    slotBackground->sprite = defaultBackground;
    if (preventAnimation) {
        setAlpha(0.0f);
        arrow.gameObject()->SetActive(false);
        if (completeCb) completeCb();
        return;
    }
    // The arrow may be gone by the time the fade ends, so the callback tests a Ref. It hides the
    // arrow only then, as hiding it earlier would cut the fade short.
    engine::Ref<engine::Image> keep(&arrow);
    engine::UITweens::Fade(arrow, 0.0f, STYLE_FADE_DURATION)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([keep, completeCb] {
            if (keep) keep->gameObject()->SetActive(false);
            if (completeCb) completeCb();
        });
}

void BlockSlot::ResetMinHeight() { SetMinHeight(static_cast<float>(originalMinHeight)); }
void BlockSlot::RemoveMinHeight() { SetMinHeight(0.0f); }

// A negative minimum reads as 0, so -1 gives 0 and 40 gives 40. Being const, it does not create a
// missing layout element.
float BlockSlot::MinHeight() const {
    return layoutElement ? std::max(layoutElement->minHeight, 0.0f) : 0.0f;
}

void BlockSlot::SetMinHeight(float height) {
    EnsureParts();
    if (layoutElement) layoutElement->minHeight = height;
}

// The search upwards also finds an outer loop when parentCBlock is not set.
bool BlockSlot::IsInsideLoop() const {
    return parentCBlock || gameObject()->GetComponentInParent<CBlock>(true) != nullptr;
}

void BlockSlot::OnPointerEnter(engine::PointerEventData&) {
    // Looked up again in case Awake found no dragger above the slot.
    if (!dragger) dragger = gameObject()->GetComponentInParent<BlockDragger>(true);
    if (isOpen && dragger && dragger->IsDragging()) dragger->AddTargetSlot(*this);
}

// No lookup here: without a dragger on entering, there is no target to remove.
void BlockSlot::OnPointerExit(engine::PointerEventData&) {
    if (isOpen && dragger && dragger->IsDragging()) dragger->RemoveTargetSlot(*this);
}

}  // namespace Zodur
