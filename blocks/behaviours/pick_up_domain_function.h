#pragma once
// "pickUp": the actor walks up to another actor and lifts it into its own
// carrying point. The lift takes both: beside the target the picker sends it
// "bePickUp", and attaches it only if the target still holds that block's
// state at the decisive moment of the pick (0.3 s into a humanoid's pick, 1 s
// into another's). A picker without carrying point walks up, waits a second
// and lifts nothing; a target it may not lift plays the failure reaction.
#include <functional>
#include <memory>
#include <string>

#include "blocks/steps/block_function_template.h"
#include "blocks/steps/block_run.h"
#include "engine/core/ref.h"

class KActor;

class PickUpDomainFunction : public BlockFunctionTemplate {
  public:
    PickUpDomainFunction();
    std::string blockType() const override { return "pickUp"; }

    HeartMember::DomainFunction GetDomainFunction;

    // The whole pick; for a picker that is not humanoid also its decisive moment.
    static constexpr float pickUpAnimationDuration = 1.0f;
    // The decisive moment of a humanoid's pick.
    static constexpr float humanoidPickUpDuration = 0.3f;
    static constexpr float LOOK_AT_TARGET_DURATION = 0.5f;
    static constexpr float LOOK_AT_CAMERA_DURATION = 0.5f;
    // A picker without carrying point stands this long beside its target.
    static constexpr float NO_POINT_WAIT = 1.0f;
    static constexpr float EXPECTED_LIFE_TIME = 3.0f;

    using Data = BlockRunPtr;

    // A carried picker leaves its carrier and flies to the carrier's landing position.
    static void LandOnGround(const Data& data, const engine::Ref<KActor>& carrier);
    static void GoToTarget(const Data& data);
    static void LookAtTarget(const Data& data, std::function<void()> callBack);
    static void PickUp(const Data& data);
    static void WaitOneSecond(const Data& data, std::function<void()> callBack);
    static void SendCatchUpEvent(const Data& data);
    static void PlayPickUpAnimationForHumanoid(const Data& data, std::function<void()> callBack);
    static void PlayPickUpAnimation(const Data& data, std::function<void()> callBack);
    // The decisive moment; true when the target was attached.
    static bool CheckAndBlindRelation(const Data& data, std::function<void()> callBack);
    static void LookAtCamera(const Data& data);
    static void OnEndHandle(const Data& data);
    // Stops whatever of the pick is under way on the picker.
    static void BreakAction(const Data& data, bool includeInValidAnim);
};
