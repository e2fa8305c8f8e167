/*
 * Carries one block from pick-up to landing or deletion. A drag start picks the block or makes a
 * copy and moves it onto the canvas; each pointer move shifts it and asks the position line to
 * follow the innermost open slot. On release, a shown line means the block settles in its place,
 * and a hidden one means it is deleted. The dragged block stays recorded until Clear, which ends
 * both paths, so no second drag can begin while one settles. Start and end are announced on the
 * event bus.
 */
#include "editor/drag/block_dragger.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/blocks/block_utils.h"
#include "editor/blocks/c_block.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/drag/position_line.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_input.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_tweens.h"

namespace Zodur {

namespace {

// Null both when the template cannot be instantiated and when its object has no such component.
template <class T>
T* Make(const std::string& path, engine::Transform* parent) {
    engine::GameObject* object = engine::Resources::InstantiateTemplate(path, parent);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void BlockDragger::Start() { EnsureParts(); }

// Fills in just what is missing, so it can run at Start and again at each drag start.
void BlockDragger::EnsureParts() {
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    if (!workspace) workspace = gameObject()->GetComponentInChildren<Workspace>(true);
    engine::Transform* under = canvas ? &canvas->transform() : nullptr;
    if (!positionLine) {
        positionLine = Make<PositionLine>(positionLinePrefab, under);
        if (positionLine) {
            positionLine->dragger = this;
            positionLine->Hide();
        }
    }
    if (!originPositionMarker) {
        originPositionMarker = Make<OriginPositionMarker>(originPositionMarkerPrefab, under);
        if (originPositionMarker) originPositionMarker->Hide();
    }
}

float BlockDragger::Scale() const {
    engine::Canvas* c = canvas.get();
    return c ? c->scaleFactor() : 1.0f;
}

void BlockDragger::AddTargetSlot(BlockSlot& slot) {
    // Removing first keeps a slot from being listed twice when the pointer enters it again.
    RemoveTargetSlot(slot);
    targetSlots.emplace_back(&slot);
}

void BlockDragger::RemoveTargetSlot(BlockSlot& slot) {
    // Also sweeps out slots that have been destroyed since they were added.
    std::erase_if(targetSlots, [&](const auto& s) { return !s || s.get() == &slot; });
}

BlockSlot* BlockDragger::DropSlot() const {
    // The pointer enters a loop's column after the column around it, but the
    // event system reports nested enters inner first; the innermost wins
    // whatever the order.
    BlockSlot* best = nullptr;
    for (const auto& s : targetSlots) {
        if (!s || !s->isOpen || !s->gameObject()->activeInHierarchy()) continue;
        // With an outer column A and a loop slot B inside it, A then B moves the choice to B,
        // while B then A keeps B, since A is not a child of B.
        if (!best || s->transform().IsChildOf(best->transform())) best = s.get();
    }
    return best;
}

bool BlockDragger::HandleDragStart(Block& block, engine::PointerEventData& e) {
    if (IsDragging()) return false;
    EnsureParts();
    if (!canvas) return false;
    Block* dragged = &block;
    bool fromToolbox = block.InToolbox();
    if (fromToolbox) {
        Toolbox* toolbox = block.parentToolbox.get();
        const std::string& path =
            block.kind == BlockKind::SURROUNDING ? toolbox->cBlockPrefab : toolbox->blockPrefab;
        // Made under the toolbox block so that the copy starts in the same place; it moves to the
        // canvas below.
        dragged = Make<Block>(path, &block.transform());
        if (!dragged) return false;
        if (!dragged->Setup(block.GetData(false), nullptr)) {
            // Removes the half-made copy, so a refused drag leaves nothing behind in the toolbox.
            dragged->RemoveSelf();
            return false;
        }
    } else if (originPositionMarker) {
        // Must come before the block is moved to the canvas, while it still sits in its old place.
        originPositionMarker->Init(block);
    }
    // Recorded before the event goes out, so that listeners already find a drag under way and the
    // check after it can notice a removal.
    draggingBlock = dragged;
    targetSlots.clear();
    EventBus::GetInstance().dragStart.Send({dragged, fromToolbox});
    if (!draggingBlock) return false;  // a listener removed it
    // Closes the loop's own slot for the drag, as DropSlot skips closed slots; otherwise the loop
    // could be dropped into itself. Clear opens it again.
    if (auto* loop = dynamic_cast<CBlock*>(dragged); loop && loop->wrapSlot)
        loop->wrapSlot->SetOpen(false);
    dragged->isDragging = true;
    // Lets the pointer reach the slots beneath the block, which would otherwise cover them.
    if (dragged->canvasGroup) dragged->canvasGroup->blocksRaycasts = false;
    if (dragged->input) dragged->input->Hide();
    // Keeps the world position, so the block does not jump; as last sibling it draws above the
    // rest of the canvas.
    dragged->transform().SetParent(&canvas->transform(), true);
    dragged->transform().SetAsLastSibling();
    HandleDrag(e);
    return true;
}

void BlockDragger::HandleDrag(engine::PointerEventData& e) {
    Block* block = draggingBlock.get();
    if (!block || !block->isDragging) return;
    float k = Scale();
    glm::vec3 at = block->transform().localPosition();
    // Pointer movement is in pixels: 30 pixels at a scale of 1.5 move the block 20 canvas units.
    at.x += e.delta.x / k;
    at.y += e.delta.y / k;
    block->transform().SetLocalPosition(at);
    PlaceOrHide();
}

void BlockDragger::PlaceOrHide() {
    Block* block = draggingBlock.get();
    if (!block || !positionLine) return;
    positionLine->PlaceOrHide(DropSlot(), *block);
}

void BlockDragger::HandleDragEnd(engine::PointerEventData&) {
    Block* block = draggingBlock.get();
    if (!block) return;
    // Stops dragging and scrolling, but draggingBlock stays set, so IsDragging still refuses a new
    // drag until Clear.
    block->isDragging = false;
    if (originPositionMarker && originPositionMarker->IsShown())
        originPositionMarker->AnimateHide(SETTLE_DURATION);
    if (positionLine && positionLine->IsShown())
        Settle(*block);
    else
        DeleteDropped(*block);
}

void BlockDragger::Settle(Block& block) {
    EventBus::GetInstance().dragEnd.Send({&block, false});
    PositionLine& line = *positionLine;
    engine::RectTransform* column = engine::RectTransform::Of(*line.transform().parentObject());
    engine::RectRef columnRef(column);
    // The line grows to the block's size while the column is laid out again on each update, so the
    // neighbours slide apart as the block arrives.
    engine::UITweens::SizeDelta(*line.rect(), block.blockRect()->rect().size(), SETTLE_DURATION)
        .SetEase(engine::Ease::OutSine)
        .OnUpdate([columnRef] {
            if (columnRef) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*columnRef.get());
        });
    float k = Scale();
    BlockConfigs* g = block.blockConfigs.get();
    float height = g ? g->blockHeight : block.blockRect()->height();
    ZodurWrapper* host = gameObject()->GetComponentInParent<ZodurWrapper>(true);
    engine::Camera* camera = host ? host->Camera() : nullptr;
    glm::vec2 lineScreen =
        engine::rect_utility::WorldToScreenPoint(camera, line.transform().position());
    // Aims half a row below the line's position: a height of 76 at scale 1.5 gives 57 pixels.
    glm::vec2 landing{lineScreen.x, lineScreen.y - k * height * 0.5f};
    // Starting from the block's own position means a failed conversion leaves it where it is.
    glm::vec3 world = block.transform().position();
    engine::rect_utility::ScreenPointToWorldPointInRectangle(*line.rect(), landing, camera, world);
    engine::Ref<Block> settling(&block);
    engine::Ref<BlockDragger> self(this);
    engine::Tweens::Move(block.transform(), world, SETTLE_DURATION)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, settling] {
            if (!self || !settling) return;
            Block& b = *settling;
            PositionLine& line = *self->positionLine;
            engine::Transform* into = line.transform().parent();
            // Read before the block joins the column; the block then takes this index and pushes
            // the line down by one.
            int index = line.transform().GetSiblingIndex();
            b.transform().SetParent(into, false);
            b.transform().SetSiblingIndex(index);
            if (b.canvasGroup) b.canvasGroup->blocksRaycasts = true;
            // Comes after the block has joined the column, because it hides the line that held the
            // place open.
            self->Clear();
            if (engine::RectTransform* rect =
                    into ? engine::RectTransform::Of(*into->gameObject()) : nullptr)
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            if (!b.input) return;
            b.input->gameObject()->SetActive(true);
            // The input opens by itself just when it is empty, so a block that already has a value
            // is not interrupted.
            if (!b.input->value().empty()) return;
            engine::Ref<KInput> input(b.input.get());
            BU::SetTimeout(
                b,
                [input] {
                    if (input) input->Show();
                },
                SHOW_INPUT_DELAY);
        });
}

void BlockDragger::DeleteDropped(Block& block) {
    EventBus::GetInstance().dragEnd.Send({&block, true});
    engine::Transform* parent = block.transform().parent();
    if (engine::GameObject* effect =
            engine::Resources::InstantiateTemplate(deleteBlockAnimationPrefab, parent)) {
        effect->transform().SetPosition(block.transform().position());
        effect->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        effect->transform().SetLocalScale(glm::vec3(1.0f));
    }
    block.RemoveSelf();
    Clear();
}

void BlockDragger::Clear() {
    // Done while draggingBlock is still set, since the loop is reached through it.
    if (auto* loop = dynamic_cast<CBlock*>(draggingBlock.get()); loop && loop->wrapSlot)
        loop->wrapSlot->SetOpen(true);
    draggingBlock = nullptr;
    targetSlots.clear();
    if (positionLine) positionLine->Hide();
}

void BlockDragger::Update() {
    // A block destroyed while it settled leaves nothing to wait for.
    if (!draggingBlock && (positionLine && positionLine->IsShown())) Clear();
    if (draggingBlock && draggingBlock->isDragging) AutoScroll();
}

// Called while a block is being dragged, so block is not null here. Scrolls when the block is
// inside the viewport's width and within one edge band of its top or bottom.
void BlockDragger::AutoScroll() {
    Workspace* space = workspace.get();
    Block* block = draggingBlock.get();
    if (!space || !space->viewport || !space->content) return;
    float k = Scale();
    float w = space->viewport->width() * k, h = space->viewport->height() * k;
    if (h > space->content->height() * k) return;  // the program fits
    ZodurWrapper* host = gameObject()->GetComponentInParent<ZodurWrapper>(true);
    if (!host) return;
    glm::vec2 b = host->GetScreenXY(*block->gameObject());
    glm::vec2 v = host->GetScreenXY(space->viewport->GetWorldCorners()[1]);
    if (b.x < v.x || b.x > v.x + w) return;
    BlockConfigs* g = block->blockConfigs.get();
    float edge = g ? g->blockHeight : 76.0f;  // a screen distance
    // Scaled by frame time to keep the speed steady: an edge of 76 gives 152 units a second.
    float step = edge * 2.0f * static_cast<float>(engine::GameTime().deltaTime);
    // With the viewport's top at 900 and a height of 600 pixels, the top band is 824 to 900 and
    // moves the program down; the bottom band is 300 to 376 and moves it up.
    if (v.y - edge < b.y && b.y < v.y)
        space->MoveContent(-step);
    else if (v.y - h < b.y && b.y < v.y - h + edge)
        space->MoveContent(step);
    else
        return;
    // The slots have moved under a pointer that may be still, so the line is placed again without
    // waiting for a drag event.
    PlaceOrHide();
}

}  // namespace Zodur
