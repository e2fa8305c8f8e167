#pragma once
// "beJumpOnto", sent by a jumper to its target: the target holds still in a
// short passive state, a humanoid with raised hands, so that the jumper may
// land in its carrying point. The hands go down at the end unless it now
// carries someone. No toolbox block has this type.
#include <string>

#include "blocks/steps/block_function_template.h"

class BeJumpOntoDomainFunction : public BlockFunctionTemplate {
  public:
    BeJumpOntoDomainFunction();
    std::string blockType() const override { return "beJumpOnto"; }

    HeartMember::DomainFunction GetDomainFunction;
};
