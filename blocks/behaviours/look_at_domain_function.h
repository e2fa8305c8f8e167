#pragma once
// "lookAt": the actor turns on the spot, stepping, until it faces a stage
// position ("(x, y, z)") or another actor, always at its own height. Turning to
// an actor ends with one corrective turn when that actor moved meanwhile; a
// target the actor may not face plays the failure reaction instead.
#include <memory>
#include <string>

#include "blocks/steps/block_function_template.h"
#include "blocks/steps/block_run.h"

class KActor;

namespace HeartMember {
class HeartTask;
}

class LookAtDomainFunction : public BlockFunctionTemplate {
  public:
    LookAtDomainFunction();
    std::string blockType() const override { return "lookAt"; }

    HeartMember::DomainFunction GetDomainFunction;

    // Each prepares the task and returns the block's expected life time.
    static float LookAtPos(const BlockRunPtr& run, const std::string& value,
                           HeartMember::HeartTask& heartTask);
    static float LookAtTarget(const BlockRunPtr& run, const std::string& value,
                              HeartMember::HeartTask& heartTask);

    // How long a turn takes, whatever its angle.
    static constexpr float TURN_SECONDS = 1.067f;
    // A target that moved less than this during the turn is faced already.
    static constexpr float MOVED_DISTANCE = 0.01f;
};
