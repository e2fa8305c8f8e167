#pragma once
// "emoji": the actor shows an emotion for the length of its body animation:
// body, face and mouth, the emotion's effect object where it has one, and a
// sound of the emotion's name. Rest ("idle") is silent and lasts a second at most.
#include <string>

#include "blocks/steps/block_function_template.h"

namespace engine {
class Animator;
}

class EmojiDomainFunction : public BlockFunctionTemplate {
  public:
    EmojiDomainFunction();
    std::string blockType() const override { return "emoji"; }

    HeartMember::DomainFunction GetDomainFunction;

    // The length of the body's clip named triggerName (0 without one); for
    // "idle" at most IDLE_SECONDS.
    static float GetEmojiLifeTime(const engine::Animator* mainAnimator,
                                  const std::string& triggerName);

    static constexpr float IDLE_SECONDS = 1.0f;
};
