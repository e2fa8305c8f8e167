#pragma once
// "wait": holds the actor's script for the chosen seconds, a little longer in a
// debug run of the one block so the child sees it run. A hidden actor waits too.
#include "blocks/steps/block_function_template.h"

class WaitDomainFunction : public BlockFunctionTemplate {
  public:
    WaitDomainFunction();
    std::string blockType() const override { return "wait"; }

    HeartMember::DomainFunction GetDomainFunction;

    // Added to the wait in a debug run of one block.
    static constexpr float SINGLE_BLOCK_EXTRA_SECONDS = 0.7f;
};
