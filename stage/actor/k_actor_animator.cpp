/*
 * Drives an actor's body animation, its face and its emotion effects. Body changes go through
 * SwitchTrigger or Idle, which share currentTrigger so that the previous trigger can be withdrawn.
 * PlayEmoji sets face and mouth before the body, while effect objects are switched separately by
 * SetEmojiEffectActive and turned to the camera in Update. PlayAnimation and PlayEmoji turn
 * exceptions into logged warnings, so a missing body or face does not stop the caller.
 */
#include "stage/actor/k_actor_animator.h"

#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "framework/core/timer_helper.h"
#include "stage/actor/k_actor_face_handler.h"

namespace {

// Where idle animations start, seeded once for the engine's life.
struct IdleStarts {
    std::mt19937 generator{std::random_device{}()};
};

float RandomNormalizedTime() {
    std::mt19937& generator = engine::Services::Current().objects().Get<IdleStarts>().generator;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

void KActorAnimator::Awake() {
    InitEmojiEffectAnimators();
    // Walks the dictionary filled by the call above, so the order matters.
    DisableAllEmojiAnimator();
    faceHandler = GetComponent<KActorFaceHandler>();
    // A hidden actor shows again in the state it had.
    if (mainAnimator) mainAnimator->keepAnimatorStateOnDisable = true;
}

void KActorAnimator::InitEmojiEffectAnimators() {
    // emplace keeps the first animator when a type is listed twice.
    for (const EmojiEffect& effect : emojiEffects)
        emojiEffectDict.emplace(effect.type, effect.animator);
}

void KActorAnimator::DisableAllEmojiAnimator() {
    for (auto& [type, animator] : emojiEffectDict)
        if (animator) animator->gameObject()->SetActive(false);
}

void KActorAnimator::Update() {
    engine::GameObject* effect = currentEffectAnimator.get();
    if (!effect) return;  // most frames: no emotion effect to turn to the viewer
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    glm::vec3 eye = camera->transform().position();
    engine::Transform& t = effect->transform();
    // Using the effect's own height keeps it upright while it turns to the camera.
    t.LookAt({eye.x, t.position().y, eye.z});
}

void KActorAnimator::SwitchTrigger(const std::string& trigger) {
    engine::Animator* animator = mainAnimator.get();
    if (!animator) throw std::runtime_error("the actor " + gameObject()->name + " has no body");
    // An old trigger that no transition has consumed would stay set and could fire after the new
    // one.
    animator->ResetTrigger(currentTrigger);
    animator->SetTrigger(trigger);
    currentTrigger = trigger;
}

// Unlike SwitchTrigger, this accepts an actor without a body and still records "idle". The random
// form plays the state directly from a point between 0 and 1 of its length, so actors started
// together need not move in step.
void KActorAnimator::Idle(bool random) {
    engine::Animator* animator = mainAnimator.get();
    if (animator) animator->ResetTrigger(currentTrigger);
    currentTrigger = "idle";
    if (!animator) return;
    if (random)
        animator->Play("idle", -1, RandomNormalizedTime());
    else
        animator->SetTrigger("idle");
}

void KActorAnimator::PlayAnimation(const std::string& triggerName) {
    try {
        std::string trigger = triggerName;
        for (char& c : trigger) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SwitchTrigger(trigger);
    } catch (const std::exception& error) {
        engine::Log::Warning("PlayAnimation {}: {}", triggerName, error.what());
    }
}

void KActorAnimator::PlayEmoji(EmojiType type) {
    try {
        std::string name = EmojiTriggerName(type);
        if (kActorType != KActorType::PROP) {
            KActorFaceHandler* face = faceHandler.get();
            if (!face) throw std::runtime_error("the actor " + gameObject()->name + " has no face");
            face->SwitchFace(ToFace(type));
            face->SwitchMouth(ToMouth(type));
        }
        // A non-PROP actor without a face has thrown before this point, so its body does not
        // change. If the body is missing, the face has already switched but currentEmojiType keeps
        // its old value.
        SwitchTrigger(name);
        currentEmojiType = type;
    } catch (const std::exception& error) {
        engine::Log::Warning("PlayEmoji {}: {}", EnumName(type), error.what());
    }
}

void KActorAnimator::PlayIdleEmoji(float lifeTime, CancelTokenPtr cancelToken,
                                   std::function<void()> callBack) {
    RunIdleEmoji(lifeTime, std::move(cancelToken), std::move(callBack)).Detach();
}

// The parameters are taken by value because the coroutine uses them after it suspends. callBack
// runs only when the wait reports that the time ran out.
engine::Task<> KActorAnimator::RunIdleEmoji(float lifeTime, CancelTokenPtr cancelToken,
                                            std::function<void()> callBack) {
    PlayEmoji(EmojiType::IDLE);
    bool ranOut = co_await TimerHelper::GetInstance()->WaitTime(lifeTime, cancelToken);
    if (ranOut && callBack) callBack();
}

void KActorAnimator::SetEmojiEffectActive(EmojiType type, bool active) {
    // Switching the old effect off first leaves at most one current. Asking to deactivate the
    // current effect is thus done here, and the activeSelf test below then returns.
    SetCurrentEffectAnimatorInactive();
    auto found = emojiEffectDict.find(type);
    if (found == emojiEffectDict.end() || !found->second) return;
    engine::GameObject* effect = found->second->gameObject();
    if (effect->activeSelf() == active) return;
    currentEffectAnimator = effect;
    effect->SetActive(active);
}

void KActorAnimator::SetCurrentEffectAnimatorInactive() {
    if (engine::GameObject* effect = currentEffectAnimator.get()) effect->SetActive(false);
    currentEffectAnimator = nullptr;
}

void KActorAnimator::RiseHand(bool rise) {
    engine::Animator* animator = mainAnimator.get();
    // Layer 1 exists only from two layers up. Its name is checked as well, so a different second
    // layer keeps its weight.
    if (!animator || animator->layerCount() < 2) return;
    std::string name = animator->GetLayerName(1);
    if (name.empty() || name != RISE_LAYER_NAME) return;
    animator->SetLayerWeight(1, rise ? 1.0f : 0.0f);
}
