#pragma once
// "beThrow", sent by "throw" to the actor the thrower carries: the actor leaves
// the thrower and flies into the target's carrying point, beside a target
// without one, or to a stage position. Half a second before it reaches a
// target with a carrying point it sends the target "catch"; it is attached only
// if the target still holds CATCH when it arrives, and drops to the ground
// otherwise. At the end thrower and target turn toward each other.
//
// Saved programs may name this block directly, so its parameters are checked
// before anything moves: an unknown actor or a spoilt value passes the block
// with a warning, and the actor stays where it is.
#include <glm/vec3.hpp>
#include <string>

#include "blocks/steps/block_function_template.h"

class KActor;

class BeThrowDomainFunction : public BlockFunctionTemplate {
  public:
    BeThrowDomainFunction();
    std::string blockType() const override { return "beThrow"; }

    HeartMember::DomainFunction GetDomainFunction;

    // At the arrival: attached into target's carrying point if the target
    // holds CATCH, else dropped straight to the ground.
    static void CheckAndBlindRelation(KActor* kActor, KActor* targetKActor);
    static void SendCatchEvent(HeartMember::RuntimeManager& runtimeManager,
                               const std::string& entityId,
                               const std::string& triggerCatchEventTime);
    static void SendRotateEvent(HeartMember::RuntimeManager& runtimeManager,
                                const std::string& entityId, const glm::vec3& angle,
                                float duration);

    // The yaw (degrees) of the closing turns; 180 faces the camera.
    static constexpr float LEFT_ROTATE_OFFSET = 160.0f;
    static constexpr float RIGHT_ROTATE_OFFSET = 200.0f;
    // Seconds of the closing turns.
    static constexpr float ROTATE_DURATION = 0.5f;
    // Seconds of flight left when "catch" goes out; also the catch's length.
    static constexpr float TRIGGER_CATCH_EVENT_TIME = 0.5f;
};
