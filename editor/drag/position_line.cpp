/*
 * Turns the pointer's height into a landing index in a column of blocks and moves the line there.
 * PlaceOrHide is the gate, PlaceIntoSlot does the move, and FindTargetIndex picks the index,
 * calling PlaceIntoSlot again when the pointer is over a loop's middle. The line and the origin
 * marker are themselves children of the column, so the index arithmetic has to allow for both.
 * Hidden means inactive and without a parent, for the line and the marker alike.
 */
#include "editor/drag/position_line.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/blocks/block_utils.h"
#include "editor/blocks/c_block.h"
#include "editor/drag/block_dragger.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/slots/block_slot.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace Zodur {

namespace {

// The screen y of a rectangle's centre, whatever its pivot.
float ScreenCentreY(engine::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::rect_utility::WorldToScreenPoint(
               engine::rect_utility::CameraOf(*rect.gameObject()), centre)
        .y;
}

engine::RectTransform* ColumnOf(const engine::GameObject& object) {
    engine::GameObject* parent = object.transform().parentObject();
    return parent ? engine::RectTransform::Of(*parent) : nullptr;
}

}  // namespace

// ---- the position line ----

float PositionLine::Scale() const { return dragger ? dragger->Scale() : 1.0f; }

bool PositionLine::IsShown() const {
    return gameObject()->activeSelf() && gameObject()->transform().parentObject() != nullptr;
}

void PositionLine::Hide() {
    gameObject()->SetActive(false);
    gameObject()->transform().SetParent(nullptr, false);
}

// With no slot, or in any status but EDITING, the line goes away.
void PositionLine::PlaceOrHide(BlockSlot* slot, Block& block) {
    if (ZodurWrapper::Status() == ProjectStatus::EDITING && slot)
        PlaceIntoSlot(*slot, block);
    else
        Hide();
}

void PositionLine::PlaceIntoSlot(BlockSlot& slot, Block& block) {
    if (!slot.content) return;
    if (dynamic_cast<CBlock*>(&block) && slot.IsInsideLoop()) {
        Hide();  // loops never nest
        return;
    }
    engine::RectTransform& content = *slot.content.get();
    std::optional<int> found = FindTargetIndex(content, block);
    // None means the nested call for a loop's column has dealt with the line, so nothing may be
    // moved here.
    if (!found) return;
    int index = *found;
    OriginPositionMarker* marker = dragger ? dragger->originPositionMarker.get() : nullptr;
    // Just under the marker is the same landing place as the marker's own, so the line goes above
    // it: with the marker at 2, a found 3 becomes 2.
    if (marker && marker->IsShown() && ColumnOf(*marker->gameObject()) == &content &&
        index == marker->transform().GetSiblingIndex() + 1)
        index = marker->transform().GetSiblingIndex();
    bool here = IsShown() && ColumnOf(*gameObject()) == &content;
    // Taking the line out shifts later children up by one. With the line at 1, a target of 3
    // becomes 2. A target of 2 becomes 1, where the line already is, and the return below keeps
    // the opening animation from restarting.
    if (here && transform().GetSiblingIndex() < index) --index;
    if (here && transform().GetSiblingIndex() == index) return;
    transform().SetParent(&content, false);
    transform().SetSiblingIndex(index);
    gameObject()->SetActive(true);
    UpdateLayout();
    BlockConfigs* g = block.blockConfigs.get();
    float width = g ? g->blockWidth : block.blockRect()->width();
    rect()->SetSizeDelta({width, 0.0f});
    engine::UITweens::SizeDelta(*rect(), {width, LINE_HEIGHT}, OPEN_DURATION)
        .SetEase(engine::Ease::OutSine);
}

// Walks the column from the top and stops at the first active child whose bottom edge is not above
// the pointer; below them all, the answer is the child count. A plain block is split at its
// centre: at index 2 with centre 100 and height 40, a pointer at 110 gives 2 and one at 90 gives
// 3.
std::optional<int> PositionLine::FindTargetIndex(engine::RectTransform& content, Block& block) {
    float y = engine::Engine::Current().input().mousePosition().y;
    float k = Scale();
    BlockConfigs* g = block.blockConfigs.get();
    engine::Transform& column = content;
    int count = column.childCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = column.GetChild(i)->gameObject();
        engine::RectTransform* rect = engine::RectTransform::Of(*child);
        if (!rect || !child->activeSelf()) continue;
        float c = ScreenCentreY(*rect);
        float h = rect->height() * k;
        if (y < c - h / 2) continue;  // below this child
        Block* other = child->GetComponent<Block>();
        if (!other) return i;  // the line or the marker
        CBlock* loop = dynamic_cast<CBlock*>(other);
        if (!loop) return y > c ? i : i + 1;
        // The edge bands of a loop mean above and below it, the rest means inside. With heights of
        // 120 and 40 and a scale of 2, a band is 2 * 80 * 0.25 = 40 pixels.
        float band = g ? k * (g->cBlockDefaultHeight - g->blockHeight) * 0.25f : 0.0f;
        if (y > c + h / 2 - band) return i;
        if (y < c - h / 2 + band) return i + 1;
        if (loop->wrapSlot) PlaceIntoSlot(*loop->wrapSlot, block);
        return std::nullopt;
    }
    return count;
}

void PositionLine::UpdateLayout() {
    if (!IsShown() || !image) return;
    engine::GameObject* column = transform().parentObject();
    int i = transform().GetSiblingIndex();
    BlockSlot* slot = column ? column->GetComponentInParent<BlockSlot>() : nullptr;
    if (slot && slot->parentCBlock) {
        int last = column->transform().childCount() - 1;
        // The first place wins over the last, so a line alone in a loop's column gets upSprite.
        image->sprite = i == 0 ? upSprite : i == last ? downSprite : normalSprite;
        return;
    }
    bool afterLoop =
        i > 0 && column->transform().GetChild(i - 1)->gameObject()->GetComponent<CBlock>();
    image->sprite = afterLoop ? upSprite : normalSprite;
}

// ---- the origin marker ----

bool OriginPositionMarker::IsShown() const {
    return gameObject()->activeSelf() && gameObject()->transform().parentObject() != nullptr;
}

void OriginPositionMarker::Init(Block& block) {
    engine::RectTransform* own = rect();
    engine::RectTransform* blockRect = block.blockRect();
    own->SetSizeDelta({blockRect->width(), blockRect->height()});
    engine::Transform* column = block.transform().parent();
    // Read before the marker goes in: the marker takes this index and pushes the block down by
    // one.
    int index = block.transform().GetSiblingIndex();
    transform().SetParent(column, false);
    transform().SetSiblingIndex(index);
    gameObject()->SetActive(true);
}

void OriginPositionMarker::AnimateHide(float seconds) {
    engine::UITweens::SizeDelta(*rect(), {0.0f, 0.0f}, seconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self = engine::Ref<OriginPositionMarker>(this)] {
            // The marker may be gone before the tween ends, hence the checked reference.
            if (self) self->Hide();
        });
}

void OriginPositionMarker::Hide() {
    gameObject()->SetActive(false);
    gameObject()->transform().SetParent(nullptr, false);
}

// ---- the delete animation ----

void DeleteBlockAnimation::Start() {
    engine::Animator* animator = gameObject()->GetComponentInChildren<engine::Animator>();
    // Without an animator there is no clip to wait for, and the delay is 0.
    float length = animator ? animator->GetClipLength(CLIP) : 0.0f;
    engine::GameObject* object = gameObject();
    BU::SetTimeout(
        *this, [object] { engine::Destroy(object); }, length);
}

}  // namespace Zodur
