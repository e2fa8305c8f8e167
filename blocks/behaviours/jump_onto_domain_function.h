#pragma once
// "jumpOnto": the jumper walks up to another actor and jumps into its carrying
// point, so that it carries the jumper. On arrival the jumper sends it
// "beJumpOnto"; the jumper attaches itself only if the target still holds that
// passive state when the jump ends, and falls to the ground otherwise. A
// carried jumper first jumps down beside its carrier. A target the jumper may
// not reach, at the start or on any tick until the jump ends, plays the
// failure reaction instead.
#include <functional>
#include <memory>
#include <string>

#include "blocks/steps/block_function_template.h"
#include "blocks/steps/block_run.h"
#include "engine/core/ref.h"

class KActor;

class JumpOntoDomainFunction : public BlockFunctionTemplate {
  public:
    using Data = BlockRunPtr;

    JumpOntoDomainFunction();
    std::string blockType() const override { return "jumpOnto"; }

    HeartMember::DomainFunction GetDomainFunction;

    static void LandOnGround(const Data& data, const engine::Ref<KActor>& carrier);
    static void GoToTarget(const Data& data);
    // Sends "beJumpOnto", then jumps into the target's point; without one a
    // humanoid fails and any other jumper waits a second.
    static void JumpOnto(const Data& data);
    static void SendCatchUpEvent(const Data& data);
    static void WaitOneSecond(const Data& data, std::function<void()> callBack);
    // The jump has ended: attached if the target still consents, else dropped.
    static void CheckAndBlindRelation(const Data& data);
    static void OnEndHandle(const Data& data);
    // Stops the flight (dropping the jumper), the walk and the wait; the
    // failure reaction too when includeInValidAnim.
    static void BreakAction(const Data& data, bool includeInValidAnim);
    // The target check; starts the failure reaction when it fails.
    static void InvalidParamHandle(const Data& data);
};
