/*
 * Builds the column of one program from a flat list of records and reads it back in the same
 * order: event head, default slot, then-sections. Load clears first, gives the blocks before the
 * first THEN record to the default slot and makes a section for each later record whose actor is
 * found. AddThenSlot makes a section by hand, which joins thenSlots only once its pick succeeds.
 * The slot that ends the column differs in style and minimum height from those before it, so
 * adding or removing a section also changes its neighbour.
 */
#include "editor/workspace/workspace.h"

#include <algorithm>

#include "editor/blocks/block_utils.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/slots/block_slot.h"
#include "editor/slots/then_slot.h"
#include "editor/workspace/event_button.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio/audio_effect_controller.h"
#include "stage/actor/k_actor.h"

namespace Zodur {

namespace {
constexpr float kAddButtonFade = 0.1f;
// Shorter than kAddButtonFade, so the section is made while the button is still fading out.
constexpr float kAddThenDelay = 0.07f;
constexpr float kSectionFadeIn = 0.2f;
constexpr float kScrollToSection = 0.5f;
// The button starts to return at 0.37 and is full at 0.47, just before the scroll of 0.5 ends.
constexpr float kAddButtonBack = 0.37f;
}  // namespace

void Workspace::Awake() {
    canvasGroup = BU::GetOrAddComponent<engine::CanvasGroup>(*gameObject());
    if (!scrollRect) scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    if (addThen) addThen->onClick.AddListener([this] { HandleAddThenClick(); });
    if (eventButton) {
        // The link must stand before the refresh, which calls ShowColumn through it and so sets
        // the column's first state.
        eventButton->workspace = this;
        eventButton->RefreshShownValue();
    }
}

// Only toggles visibility: blocks in the default slot stay there and show again when an event is
// chosen.
void Workspace::ShowColumn(bool shown) {
    if (defaultSlot) defaultSlot->gameObject()->SetActive(shown);
    if (addThen) addThen->gameObject()->SetActive(shown);
    if (debuggingTrigger) debuggingTrigger->SetActive(shown);
}

// Done at once rather than later, because AddThenSlot reads the content's height right after it.
void Workspace::RebuildLayout() {
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content.get());
}

// ---- loading and saving ----

void Workspace::Load(const std::vector<BlockData>& blocksData, float contentPosition) {
    // Speed left over from a flick would carry the new program away from its position.
    if (scrollRect) scrollRect->StopMovement();
    MoveContentTo(contentPosition);
    Clear();
    // An empty list leaves the workspace as Clear made it; EventPanel::Clear relies on this.
    if (!blocksData.empty()) {
        auto first = blocksData.begin();
        if (first->kind == BlockKind::EVENT) {
            if (eventButton) eventButton->Set(first->type, true);
            ++first;
        }
        // From EVENT, a, b, THEN x, THEN y the default slot gets a, b and two sections follow.
        // Without a THEN record this is the end of the list, and the default slot takes
        // everything.
        auto firstThen = std::find_if(first, blocksData.end(),
                                      [](const BlockData& b) { return b.kind == BlockKind::THEN; });
        if (defaultSlot) defaultSlot->Load(std::vector<BlockData>(first, firstThen));
        IGameController* controller = ZodurWrapper::Controller();
        for (auto it = firstThen; it != blocksData.end(); ++it) {
            const std::string* targetId = it->blockParams.Find("target");
            KActor* actor =
                targetId && controller ? controller->GetAllKActors().Find(*targetId) : nullptr;
            if (!actor) continue;  // its actor has left the stage meanwhile
            BlockSlot* previous = LastSlot();
            // The slot before now has a section below it, so it gives up the minimum height kept
            // for the end of the column.
            previous->RemoveMinHeight();
            previous->SetStyle(true, nullptr, true);
            engine::GameObject* object =
                engine::Resources::InstantiateTemplate(thenSlotPrefab, content.get());
            ThenSlot* section = object ? object->GetComponent<ThenSlot>() : nullptr;
            if (!section) continue;
            section->SetTarget(actor, true);
            section->Load({*it});
            object->name = "Slot:" + std::to_string(thenSlots.size() + 1);
            thenSlots.emplace_back(section);
        }
        // Sections are added to the content after the button, so it has to be moved back to the
        // bottom.
        if (addThen) addThen->transform().SetAsLastSibling();
    }
    RebuildLayout();
}

// The result starts with an EVENT record even when no event is chosen, so a program saved here
// already has its head when its tab is selected again.
WorkspaceData Workspace::GetWorkspaceData(bool withIds) const {
    WorkspaceData data;
    data.blocks.push_back(GenerateEventBlock(withIds));
    if (defaultSlot)
        for (BlockData& b : defaultSlot->GetAllBlocksData(withIds))
            data.blocks.push_back(std::move(b));
    for (const auto& section : thenSlots)
        if (section)
            for (BlockData& b : section->GetAllBlocksData(withIds))
                data.blocks.push_back(std::move(b));
    data.scrollPosition = ContentY();
    return data;
}

BlockData Workspace::GenerateEventBlock(bool withId) const {
    BlockData data;
    if (withId) data.id = engine::NewGuid();
    data.kind = BlockKind::EVENT;
    if (eventButton) data.type = eventButton->value();
    data.disabled = false;
    // No child list: the blocks of an event follow it in the flat list instead of nesting in it,
    // unlike those of a THEN record.
    data.childBlocks.reset();
    return data;
}

void Workspace::Clear() {
    // Every section goes, also one still waiting for its first pick: the
    // pick's answer then finds nothing to add to.
    if (content)
        for (ThenSlot* section : content->gameObject()->GetComponentsInChildren<ThenSlot>(true)) {
            section->Clear();
            engine::GameObject* object = section->gameObject();
            object->transform().SetParent(nullptr, false);
            object->SetActive(false);
            engine::Destroy(object);
        }
    thenSlots.clear();
    if (defaultSlot) {
        defaultSlot->Clear();
        defaultSlot->SetStyle(false, nullptr, true);
        defaultSlot->ResetMinHeight();
    }
    if (eventButton) eventButton->Set(std::string(), false);
}

// ---- then-sections ----

BlockSlot* Workspace::LastSlot() const {
    for (auto it = thenSlots.rbegin(); it != thenSlots.rend(); ++it)
        if (*it) return it->get();
    return defaultSlot.get();
}

void Workspace::FadeAddButton(float alpha) {
    if (!addThen) return;
    if (engine::Image* image = addThen->GetComponent<engine::Image>())
        engine::UITweens::Fade(*image, alpha, kAddButtonFade);
}

void Workspace::HandleAddThenClick() {
    if (AudioEffectController* effects = AudioEffectController::instance())
        effects->Play(ADD_THEN_SOUND, 1.0f);
    FadeAddButton(0.0f);
    BU::SetTimeout(
        *this, [this] { AddThenSlot(); }, kAddThenDelay);
}

// Makes the section at once and waits for its pick. Until the pick succeeds the section sits under
// content but not in thenSlots, so GetWorkspaceData leaves it out, while Clear still finds it
// through content.
void Workspace::AddThenSlot() {
    BlockSlot* previous = LastSlot();
    if (!previous || !content) return;
    previous->SetStyle(true, nullptr, false);
    engine::GameObject* object =
        engine::Resources::InstantiateTemplate(thenSlotPrefab, content.get());
    ThenSlot* section = object ? object->GetComponent<ThenSlot>() : nullptr;
    if (!section) return;
    if (addThen) addThen->transform().SetAsLastSibling();
    if (section->canvasGroup) {
        section->canvasGroup->alpha = 0.0f;
        engine::UITweens::Fade(*section->canvasGroup, 1.0f, kSectionFadeIn);
    }
    // Weak handles for the callbacks: by the time the pick is answered, the slot before, the
    // section or the workspace may be gone.
    engine::Ref<BlockSlot> before(previous);
    engine::Ref<ThenSlot> added(section);
    engine::Ref<Workspace> self(this);
    section->PromptTarget(
        [this, self, before, added] {
            if (!self || !added) return;
            added->gameObject()->name = "Slot:" + std::to_string(thenSlots.size() + 1);
            // From here on the section counts as part of the program and is saved with it.
            thenSlots.emplace_back(added.get());
            RebuildLayout();
            // Scroll to the new section while the slot before it gives up its
            // minimum height, so the column ends where the section does. The
            // height follows the scroll's progress (a frame's length never
            // divides anything).
            float shrink = 0.0f, startMin = 0.0f;
            // Only the part of the minimum beyond what the blocks need can be given up. A minimum
            // of 300 over a preferred 120 gives a shrink of 180; a slot that already needs more
            // than its minimum gives 0.
            if (before) {
                startMin = before->MinHeight();
                float preferred = before->content
                                      ? engine::layout::PreferredSize(*before->content.get()).y
                                      : 0.0f;
                shrink = std::max(startMin - preferred, 0.0f);
            }
            // The target is worked out from the height the column will have after the shrink: 1000
            // high, a shrink of 180 and a view of 600 give 220.
            float from = ContentY();
            // A column shorter than the view stays at its top.
            float to =
                std::max(content->height() - shrink - (viewport ? viewport->height() : 0.0f), 0.0f);
            engine::Tweens::Float(
                [from] { return from; },
                [this, before, from, to, startMin, shrink](float y) {
                    content->SetAnchoredPositionY(y);
                    // With nothing to scroll the progress is 1 at once, which also avoids dividing
                    // by zero. Going from 0 to 220, y = 110 is progress 0.5 and a minimum of 300 -
                    // 90 = 210.
                    float progress = to == from ? 1.0f : (y - from) / (to - from);
                    if (before) before->SetMinHeight(std::max(startMin - shrink * progress, 0.0f));
                },
                to, kScrollToSection)
                .SetEase(engine::Ease::InOutSine)
                .SetLink(this)
                .OnComplete([before] {
                    // The tween ends at startMin - shrink, 120 in the example; the minimum is then
                    // dropped, as the blocks need that height themselves.
                    if (before) before->SetMinHeight(0.0f);
                });
            BU::SetTimeout(
                *this, [this] { FadeAddButton(1.0f); }, kAddButtonBack);
        },
        [this, self, before] {
            if (!self) return;
            if (!before) {
                FadeAddButton(1.0f);
                return;
            }
            // The section has already removed itself when this runs, so only the slot before it
            // and the button are put back. The button returns from SetStyle's callback, after the
            // layout is rebuilt.
            before->SetStyle(
                false,
                [this] {
                    RebuildLayout();
                    FadeAddButton(1.0f);
                },
                false);
        });
}

void Workspace::RemoveThenSlot(const std::string& nameToRemove) {
    // Every section of that actor goes: two sections may hand over to the same one.
    for (;;) {
        auto found = std::find_if(thenSlots.begin(), thenSlots.end(), [&](const auto& s) {
            return s && s->GetTarget() && s->GetTarget()->GetId() == nameToRemove;
        });
        if (found == thenSlots.end()) break;
        std::size_t i = static_cast<std::size_t>(found - thenSlots.begin());
        // Looked up before the erase, while i still fits the list. The first section's neighbour
        // is the default slot.
        BlockSlot* previous = i == 0 ? defaultSlot.get() : thenSlots[i - 1].get();
        bool wasLast = i + 1 == thenSlots.size();
        engine::GameObject* object = (*found)->gameObject();
        // Erasing makes the iterator invalid, so the object is fetched above and the search starts
        // afresh. With targets B, A, A, removing A takes index 1 twice; only the second was last,
        // and then B's section becomes the end of the column.
        thenSlots.erase(found);
        object->transform().SetParent(nullptr, false);
        object->SetActive(false);
        engine::Destroy(object);
        if (wasLast && previous) {
            previous->SetStyle(false, nullptr, true);
            previous->ResetMinHeight();
        }
    }
    // Dead references go too, so that the size used to number new sections counts live ones.
    std::erase_if(thenSlots, [](const auto& s) { return !s; });
    RebuildLayout();
}

// ---- scrolling ----

float Workspace::ContentY() const { return content ? content->anchoredPosition().y : 0.0f; }

// Content of 1000 in a view of 600 allows 0 to 400. A column shorter than the view allows only 0;
// the max keeps the upper bound from falling below the lower one, which std::clamp requires.
float Workspace::ConstrainAnchoredY(float y) const {
    float range = 0.0f;
    if (content && viewport) range = std::max(0.0f, content->height() - viewport->height());
    return std::clamp(y, 0.0f, range);
}

void Workspace::MoveContent(float diff) {
    if (content) content->SetAnchoredPositionY(ConstrainAnchoredY(ContentY() + diff));
}

// The end position is limited once, at the call, so a later change of the column's height does not
// alter it. Without content the tween returned is empty.
engine::Tween Workspace::MoveContentIn(float diff, float duration) {
    if (!content) return {};
    return engine::UITweens::AnchorPosY(*content.get(), ConstrainAnchoredY(ContentY() + diff),
                                        duration);
}

// Not limited, unlike MoveContent: Load calls this before the new column is built, when the height
// says nothing about it. Unrestricted movement keeps the scroll view from pulling the content back
// meanwhile.
void Workspace::MoveContentTo(float targetPositionY) {
    if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Unrestricted;
    if (content) content->SetAnchoredPositionY(targetPositionY);
}

// What still lies below the view: 1000 high, a view of 600 and a position of 150 leave 250.
// Negative when the column is shorter than the view.
float Workspace::GetRemainingUpHeight() const {
    if (!content || !viewport) return 0.0f;
    return content->height() - viewport->height() - ContentY();
}

// The first drag brings back the limits that MoveContentTo lifted.
void Workspace::OnBeginDrag(engine::PointerEventData&) {
    if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Elastic;
}

}  // namespace Zodur
