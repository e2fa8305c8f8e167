#pragma once
// "catch", sent by a thrown actor to its target half a second before it
// arrives: the target holds out its hands and holds CATCH for "DURATION"
// seconds and a hundredth more, so that the thrown actor finds the state
// when it arrives and is attached. The hands go down at the end unless the
// target now carries an actor.
#include <string>

#include "blocks/steps/block_function_template.h"

class KActor;

class CatchDomainFunction : public BlockFunctionTemplate {
  public:
    CatchDomainFunction();
    std::string blockType() const override { return "catch"; }

    HeartMember::DomainFunction GetDomainFunction;

    // The catch is over: hands down unless the catcher carries an actor now.
    static void OnDestroy(KActor* kActor);
};
