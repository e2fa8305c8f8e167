#pragma once
// Steps the behaviours share: whether the acting actor is on the stage and in
// sight, whether a target is acceptable, and the "failure" reaction an actor
// plays instead of an action whose target is not.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "blocks/steps/block_run.h"
#include "framework/core/cancel_token.h"

class KActor;

namespace HeartMember {
class RuntimeManager;
class HeartTask;
}  // namespace HeartMember

class ParamMap;

class BlockFunctionHelper {
  public:
    // The current scene holds the actor and its object is active in the hierarchy.
    static bool IsActorActive(const std::string& actorId);
    // The current scene's actor under actorId while it is active; none otherwise.
    static KActor* FindActiveKActor(const std::string& actorId);
    // True, in this order, when the actor or the target is none, the target is
    // hidden (itself or through a carrier), is kActor or carries kActor at any
    // depth, or is carried by kActor at any depth.
    static bool HasInvalidParam(KActor* kActor, KActor* target);
    // Returns at once; onFinish follows the "failure" clip unless the token is cancelled.
    static void PlayInvalidParamAnim(KActor* actor, const CancelTokenPtr& cancelToken,
                                     std::function<void()> onFinish);
    // Returns at once; onDone follows seconds of game time unless the token is cancelled.
    static void WaitGameTime(float seconds, const CancelTokenPtr& cancelToken,
                             std::function<void()> onDone);
    // The length of a humanoid's "failure" clip; 0 for other kinds.
    static float GetDurationOfFailureAnimation(KActor* actor);

    // Prepares the task of a block aimed by "TARGET" at a stage position or an actor id,
    // returning the expected life time.
    using PrepareAimedTask = float (*)(const BlockRunPtr& run, const std::string& value,
                                       HeartMember::HeartTask& task);
    // The start of such a block: nothing for an absent or hidden actor, else one
    // blocking task prepared by toPos for a position "(...)", by toTarget otherwise.
    static void StartAimedBlock(const ParamMap& params, const std::string& blockId,
                                const std::string& entityId,
                                HeartMember::RuntimeManager& runtimeManager, PrepareAimedTask toPos,
                                PrepareAimedTask toTarget);
    // A stage position "(x, y, z)"; std::invalid_argument unless three finite numbers.
    static glm::vec3 ParseStagePosition(const std::string& value);
    // The current scene's actor under entityId; std::invalid_argument when there is none.
    static KActor* FindKActor(const std::string& entityId);
    // A debug run of one clicked block.
    static bool IsSingleBlockDebugging();
};
