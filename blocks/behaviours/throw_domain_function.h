#pragma once
// "throw": an actor that carries another turns toward a target actor or a stage
// position ("(x, y, z)") and sends the carried actor "beThrow", which flies it
// there. A target with a carrying point is told to look at the thrower first.
// A thrower that carries nothing, or a target it may not throw at, plays the
// failure reaction (a sprite or prop just waits a second) and sends nothing.
// The block lasts the thrower's "throw" clip and its turn; it does not wait for
// the flight.
#include <string>

#include "blocks/steps/block_function_template.h"

class ThrowDomainFunction : public BlockFunctionTemplate {
  public:
    ThrowDomainFunction();
    std::string blockType() const override { return "throw"; }

    HeartMember::DomainFunction GetDomainFunction;

    // The turn toward the target.
    static constexpr float ROTATE_SECONDS = 1.0f;
    // A sprite's or prop's wait on the failure path.
    static constexpr float FAILURE_WAIT_SECONDS = 1.0f;
};
