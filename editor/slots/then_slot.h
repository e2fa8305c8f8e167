#pragma once
// A then-section: a slot whose blocks another actor runs, with that actor's
// picture at its head. It becomes one THEN record holding its blocks. A new
// section asks the creation screen for its actor by a pick on the stage and
// goes away when the first pick brings none.
#include <functional>
#include <vector>

#include "editor/slots/block_slot.h"
#include "engine/ui/selectable.h"

class KActor;

namespace Zodur {

class ThenSlot : public BlockSlot {
  public:
    static constexpr float TARGET_FADE_DURATION = 0.5f;

    engine::Ref<engine::GameObject> placeholder;
    engine::Ref<engine::Image> targetIcon;
    engine::Ref<engine::Button> targetButton;
    engine::Ref<KActor> target;

    // Asks the controller for a THEN pick for its current actor. A pick that
    // names no actor removes a section that has no target yet, then calls
    // failCB; an actor becomes the target, then successCB. A refused pick
    // calls neither.
    void PromptTarget(std::function<void()> successCB, std::function<void()> failCB);
    void SetTarget(KActor* actor, bool preventAnimation);
    KActor* GetTarget() const { return target.get(); }
    // The section's own THEN record, without its blocks.
    BlockData GenerateThenBlock(bool withIds) const;

    // Exactly one THEN record naming an actor on the stage.
    void Load(const std::vector<BlockData>& blocksData) override;
    // One THEN record holding the section's blocks.
    std::vector<BlockData> GetAllBlocksData(bool withIds) const override;

  protected:
    void Awake() override;
};

}  // namespace Zodur
