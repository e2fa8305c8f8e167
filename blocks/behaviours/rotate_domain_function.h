#pragma once
// "rotate": the actor turns to absolute Euler angles ("ANGLE", degrees) in
// "DURATION" seconds. Sent to an actor by other behaviours, never placed by a
// child: it ends when the turn completes or its time has run out.
#include <string>

#include "blocks/steps/block_function_template.h"

class RotateDomainFuncion : public BlockFunctionTemplate {
  public:
    RotateDomainFuncion();
    std::string blockType() const override { return "rotate"; }

    HeartMember::DomainFunction GetDomainFunction;
};
