#pragma once
// The body of an actor: its animation state machine, addressed by lower-case
// trigger names, the raised carrying arm (layer 1 "Rise"), and the effect
// objects some emotions show beside the actor, which always face the camera.
// Every new trigger first resets the previous one, so at most one trigger set
// here is pending in the state machine.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "framework/core/cancel_token.h"
#include "stage/actor/emotion.h"
#include "stage/actor/k_actor_type.h"

class KActorFaceHandler;

struct EmojiEffect {
    EmojiType type = EmojiType::IDLE;
    engine::Ref<engine::Animator> animator;  // on the effect object
};

class KActorAnimator : public engine::Component {
  public:
    static constexpr const char* RISE_LAYER_NAME = "Rise";

    engine::Ref<engine::Animator> mainAnimator;
    std::vector<EmojiEffect> emojiEffects;
    std::map<EmojiType, engine::Ref<engine::Animator>> emojiEffectDict;
    engine::Ref<engine::GameObject> currentEffectAnimator;
    EmojiType currentEmojiType = EmojiType::IDLE;
    KActorType kActorType = KActorType::HUMANOID;
    engine::Ref<KActorFaceHandler> faceHandler;
    std::string currentTrigger;

    // random: plays "idle" at once from a random point, so actors do not idle in step.
    void Idle(bool random);
    // Never throws: a failure is logged as a warning.
    void PlayAnimation(const std::string& triggerName);
    // Body trigger of the emotion; face and mouth too for every kind but props.
    void PlayEmoji(EmojiType type);
    // PlayEmoji(IDLE), then callBack after lifeTime seconds unless the token is cancelled.
    void PlayIdleEmoji(float lifeTime, CancelTokenPtr cancelToken, std::function<void()> callBack);
    void SetEmojiEffectActive(EmojiType type, bool active);
    void SetCurrentEffectAnimatorInactive();
    // Weight 1 or 0 of layer 1, when it is named "Rise".
    void RiseHand(bool rise);

    const std::string& GetCurrentTrigger() const { return currentTrigger; }
    engine::Animator* GetMainAnimator() const { return mainAnimator.get(); }
    EmojiType GetCurrentEmojiType() const { return currentEmojiType; }
    void SetKActorType(KActorType type) { kActorType = type; }

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void Update() override;

  private:
    void InitEmojiEffectAnimators();
    void DisableAllEmojiAnimator();
    // Resets the pending trigger and sets the new one; throws without a body.
    void SwitchTrigger(const std::string& trigger);
    engine::Task<> RunIdleEmoji(float lifeTime, CancelTokenPtr cancelToken,
                                std::function<void()> callBack);
};
