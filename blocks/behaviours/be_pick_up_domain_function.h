#pragma once
// "bePickUp": the lifted actor's side of "pickUp", sent by the picker beside
// it with the picker's id as "TARGET". The actor takes its passive state for a
// moment just longer than the picker's decisive one, leaves a carrier it sits
// on and, for a picker that is not humanoid, flies into the picker's carrying
// point. Whether it is attached is the picker's to decide; an actor the picker
// did not attach never stays in the air: it drops to the ground.
#include <string>

#include "blocks/steps/block_function_template.h"

class BePickUpDomainFunction : public BlockFunctionTemplate {
  public:
    BePickUpDomainFunction();
    std::string blockType() const override { return "bePickUp"; }

    HeartMember::DomainFunction GetDomainFunction;

    // The picker's decisive moment, by the picker's kind: the passive state
    // lives this long and CarryingSteps::PASSIVE_STATE_MARGIN more.
    static constexpr float pickUpDuration = 1.0f;
    static constexpr float humanoidPickUpDuration = 0.3f;
};
