#pragma once
// "scale": the actor grows or shrinks in one second to the chosen factor. The
// change goes through its placed scale, so what it carries is re-scaled with it.
#include <functional>

#include "blocks/steps/block_function_template.h"

class KActor;

class ScaleDomainFunction : public BlockFunctionTemplate {
  public:
    std::string blockType() const override { return "scale"; }

    static const HeartMember::DomainFunction GetDomainFunction;

    // Tweens the placed scale from the actor's local scale to endValue and
    // re-sizes the stack from it on each step, unless it hangs in a grab point.
    static void AnimateScale(KActor* kActor, float endValue, float duration,
                             std::function<void()> callBack);
    static void BreakScaleTween(KActor* kActor);

    static constexpr float SECONDS = 1.0f;
    // The bounds of the scale panel; a factor from a file outside them is clamped.
    static constexpr float MIN_SCALE = 0.75f;
    static constexpr float MAX_SCALE = 1.5f;
};
