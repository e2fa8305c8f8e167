#pragma once
// "putDown": a carrier sets down the actor it carries directly (with whatever
// that actor carries). The carrier plays "throw" and sends the carried actor
// "bePutDown", which flies it down to the ground; the carrier neither waits
// for it nor tests it. A carrier that carries nobody plays the failure reaction.
#include <string>

#include "blocks/steps/block_function_template.h"

namespace HeartMember {
class RuntimeManager;
}

class PutDownDomainFuncion : public BlockFunctionTemplate {
  public:
    PutDownDomainFuncion();
    std::string blockType() const override { return "putDown"; }

    HeartMember::DomainFunction GetDomainFunction;

    // Seconds of a put-down, on both sides.
    static constexpr float LIFE_TIME = 0.5f;

    // Queues "bePutDown" for the actor entityId; dropped unless a run is going.
    static void SendBePutDownEvent(HeartMember::RuntimeManager& runtimeManager,
                                   const std::string& entityId, float duration);
};
