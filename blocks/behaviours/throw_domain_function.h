#pragma once
// "throw": an actor that carries another turns toward a target actor or a stage
// position ("(x, y, z)") and sends the carried actor "beThrow", which flies it
// there. A target with a carrying point is told to look at the thrower first.
// A thrower that carries nothing, or a target it may not throw at, plays the
// failure reaction (a sprite or prop just waits a second) and sends nothing.
// The block lasts the thrower's "throw" clip and its turn; it does not wait for
// the flight.
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "blocks/steps/block_function_template.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "framework/core/cancel_token.h"
#include "stage/actor/k_actor_state.h"

class KActor;

namespace HeartMember {
class HeartTask;
}

class ThrowDomainFunction : public BlockFunctionTemplate {
  public:
    // One run of the block, shared by its callbacks. The thrower's state holds
    // it weakly, and so does the turn: each would otherwise keep it alive.
    struct ThrowData {
        std::string entityId;
        std::string paramValue;
        float waitAnimTime = 1.0f;    // a sprite's or prop's wait on the failure path
        float rotateDuration = 1.0f;  // the turn toward the target
        glm::vec3 targetPos{0.0f};
        float lifeTime = 0.0f;
        bool toPlayInvalidAnim = false;
        engine::Tween rotateTweener;
        bool hasPlacePoint = false;  // the target actor has a carrying point
        CancelTokenPtr invalidAnimTask;
        engine::Ref<KActor> kActor;
        std::weak_ptr<HeartMember::HeartTask> heartTask;
        HeartMember::RuntimeManager* runtimeManager = nullptr;
        KActorStateInfoPtr stateInfo;
        CancelTokenPtr waitOneSecondSource;
    };
    using ThrowDataPtr = std::shared_ptr<ThrowData>;

    ThrowDomainFunction();
    std::string blockType() const override { return "throw"; }

    HeartMember::DomainFunction GetDomainFunction;

    static void GetTargetPosition(const ThrowDataPtr& data);
    static void SetLifeTime(const ThrowDataPtr& data);
    static void HandleThrow(const ThrowDataPtr& data);
    // Tells the target to look at the thrower.
    static void SendRotateEvent(const ThrowDataPtr& data);
    static void SendBeThrowEvent(const ThrowDataPtr& data, const std::string& child);
    static void HandleInvalidParam(const ThrowDataPtr& data);
    // The state is broken: the task stops and the thrower is tidied up.
    static void HandleFinish(const ThrowDataPtr& data);
    static void HandleDestroy(const ThrowDataPtr& data);
};
