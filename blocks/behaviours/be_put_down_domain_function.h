#pragma once
// "bePutDown": the carried actor's side of "putDown". It leaves its carrier
// where it is and flies, in "DURATION" seconds, to its own landing position
// on the ground, facing the viewer, still carrying what it carries.
#include <string>

#include "blocks/steps/block_function_template.h"

class BePutDownDomainFuncion : public BlockFunctionTemplate {
  public:
    BePutDownDomainFuncion();
    std::string blockType() const override { return "bePutDown"; }

    HeartMember::DomainFunction GetDomainFunction;
};
