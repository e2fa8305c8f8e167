#pragma once
// "visibility": shows or hides the actor with its effect, for as long as the
// effect plays. Hiding a hidden actor, or showing a shown one in a run, does
// nothing; a debug run of the one block replays a show so the child sees it.
#include "blocks/steps/block_function_template.h"

class VisibilityDomainFunction : public BlockFunctionTemplate {
  public:
    VisibilityDomainFunction();
    std::string blockType() const override { return "visibility"; }

    HeartMember::DomainFunction GetDomainFunction;
};
