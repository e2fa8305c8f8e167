#pragma once
// "goTo": the actor walks on the navigation mesh to a stage position
// ("(x, y, z)") or beside another actor. At a position it turns to the camera;
// beside an actor the two turn towards each other, the other through a
// "rotate" block sent to it. A target the actor may not walk to, at the start
// or during the walk, plays the failure reaction instead, and the block ends
// with it.
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "blocks/steps/block_function_template.h"
#include "blocks/steps/block_run.h"

class KActor;

namespace HeartMember {
class HeartTask;
}

class GoToDomainFunction : public BlockFunctionTemplate {
  public:
    GoToDomainFunction();
    std::string blockType() const override { return "goTo"; }

    HeartMember::DomainFunction GetDomainFunction;

    // Each prepares the task and returns the block's expected life time.
    static float GoToPos(const BlockRunPtr& run, const std::string& value,
                         HeartMember::HeartTask& heartTask);
    static float GoToTarget(const BlockRunPtr& run, const std::string& value,
                            HeartMember::HeartTask& heartTask);
    // Queues a "rotate" block for the actor; dropped unless a run is going.
    static void SendRotateEvent(HeartMember::RuntimeManager& runtimeManager,
                                const std::string& entityId, const glm::vec3& angle,
                                float duration);

    // The yaw (degrees) an arriving actor takes when its target is to its right or left.
    static constexpr float LEFT_ROTATE_OFFSET = 160.0f;
    static constexpr float RIGHT_ROTATE_OFFSET = 200.0f;
    // Seconds of the arrival turn, for both actors.
    static constexpr float ROTATE_LIFE_TIME = 1.0f;
    // Only the expected life time uses these: the walk's real pace is the navigation's.
    static constexpr float EXPECTED_SPEED = 1.7f;
    static constexpr float EXPECTED_MARGIN = 0.8f;
};
