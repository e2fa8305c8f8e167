/*
 * Binds one section of a program to the actor that runs it and converts the pair to a THEN record
 * and back. PromptTarget starts a pick through the controller and hands the actor found to
 * SetTarget, which stores it and refreshes the head; Load reaches SetTarget from a stored record
 * instead. The record's own fields come from GenerateThenBlock, while the nested blocks are read
 * and written by the BlockSlot base.
 */
#include "editor/slots/then_slot.h"

#include "editor/host/zodur_wrapper.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"
#include "stage/actor/k_actor.h"

namespace Zodur {

namespace {

// Null stands both for a missing controller and for an id that finds no actor, so callers need a
// single check.
KActor* ActorNamed(const std::string& id) {
    IGameController* controller = ZodurWrapper::Controller();
    return controller ? controller->GetAllKActors().Find(id) : nullptr;
}

}  // namespace

void ThenSlot::Awake() {
    BlockSlot::Awake();
    if (targetButton) targetButton->onClick.AddListener([this] { PromptTarget(nullptr, nullptr); });
    if (placeholder) placeholder->SetActive(true);
    // Hidden until SetTarget first runs, so a click on it can only replace an actor, never choose
    // the first one.
    if (targetButton) targetButton->gameObject()->SetActive(false);
    if (targetIcon) targetIcon->preserveAspect = true;
}

void ThenSlot::PromptTarget(std::function<void()> successCB, std::function<void()> failCB) {
    IGameController* controller = ZodurWrapper::Controller();
    if (!controller) return;
    PickingParams params;
    params.pickingType = PickingType::THEN;
    params.guideAudio = 0;
    params.source = controller->GetCurrentKActor();
    // The answer comes later, perhaps after the section is gone; the Ref then tests false and
    // neither callback runs.
    engine::Ref<ThenSlot> self(this);
    params.cb = [self, successCB, failCB](const std::optional<std::string>& picked) {
        if (!self) return;
        KActor* actor = picked ? ActorNamed(*picked) : nullptr;
        if (!actor) {
            // A failed pick on a section that already has an actor keeps both. Otherwise the
            // section is detached before Destroy, so it has left the column by the time failCB
            // runs.
            if (!self->target) {
                self->gameObject()->transform().SetParent(nullptr, false);
                engine::Destroy(self->gameObject());
            }
            if (failCB) failCB();
            return;
        }
        self->SetTarget(actor, false);
        if (successCB) successCB();
    };
    controller->StartPicking(std::move(params));
}

void ThenSlot::SetTarget(KActor* actor, bool preventAnimation) {
    // The swap from placeholder to button is needed once; later calls only change the picture.
    if (!target) {
        if (placeholder) placeholder->SetActive(false);
        if (targetButton) targetButton->gameObject()->SetActive(true);
    }
    target = actor;
    if (!targetIcon) return;
    targetIcon->sprite = actor ? actor->GetActorIcon() : nullptr;
    if (preventAnimation) return;
    targetIcon->color.a = 0.0f;
    engine::UITweens::Fade(*targetIcon, 1.0f, TARGET_FADE_DURATION)
        .SetEase(engine::Ease::InOutSine);
}

BlockData ThenSlot::GenerateThenBlock(bool withIds) const {
    BlockData data;
    if (withIds) data.id = engine::NewGuid();
    data.kind = BlockKind::THEN;
    data.type = "then";
    data.disabled = false;
    if (target) data.blockParams.Set("target", target->GetId());
    // An empty list rather than none; GetAllBlocksData replaces it with the section's blocks.
    data.childBlocks.emplace();
    return data;
}

void ThenSlot::Load(const std::vector<BlockData>& blocksData) {
    if (blocksData.size() != 1 || blocksData.front().kind != BlockKind::THEN) {
        engine::Log::Error("Trying to load a non-then block into then slot");
        return;
    }
    const BlockData& record = blocksData.front();
    const std::string* targetId = record.blockParams.Find("target");
    KActor* actor = targetId ? ActorNamed(*targetId) : nullptr;
    if (!actor) {
        engine::Log::Error("Trying to load a then block without target");
        return;
    }
    SetTarget(actor, true);
    BlockSlot::Load(record.childBlocks ? *record.childBlocks : std::vector<BlockData>{});
}

std::vector<BlockData> ThenSlot::GetAllBlocksData(bool withIds) const {
    BlockData record = GenerateThenBlock(withIds);
    record.childBlocks = BlockSlot::GetAllBlocksData(withIds);
    return {record};
}

}  // namespace Zodur
