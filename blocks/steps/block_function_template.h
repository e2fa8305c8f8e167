#pragma once
// The base of every block behaviour. A behaviour keeps no state of its own:
// what one run of a block needs lives in the callbacks made for that run, so
// one instance serves every actor and every run.
#include <string>

#include "runtime/register.h"

class BlockFunctionTemplate {
  public:
    virtual ~BlockFunctionTemplate() = default;

    // The block type the behaviour is installed under.
    virtual std::string blockType() const = 0;
    std::string GetBlockType() const { return blockType(); }
};
