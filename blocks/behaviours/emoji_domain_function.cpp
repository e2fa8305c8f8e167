/*
 * Shows an emotion on an actor for as long as its animation lasts, under an EMOJI state and a
 * blocking task. The life time is worked out from the clip before the state is taken, and the
 * task's start then shows the emotion. A run keeps up to two things to undo, the idle emotion's
 * cancel token and the id of the started sound; a broken state uses both. The normal end and a
 * failed start also bring the actor back to rest.
 */
#include "blocks/behaviours/emoji_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/audio/sound_controller.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/helpers/engine_helper.h"

namespace {

// Back to rest, the effect object off.
void Rest(KActor* self) {
    if (!self) return;
    self->ResetAnimation(false);
    if (self->animator) self->animator->SetCurrentEffectAnimatorInactive();
}

// The emotion on the actor's face and body. The idle one plays for its life time
// under the run's token; any other starts its sound, whose id goes to `soundId`.
void Show(BlockRun& run, EmojiType emojiType, const std::string& triggerName, float lifeTime,
          std::string& soundId) {
    KActorAnimator* body = run.actor ? run.actor->animator.get() : nullptr;
    if (!body) return;
    if (triggerName == "idle") {
        // The token is kept in the run so that a break can cancel the idle emotion. Other emotions
        // leave it unset, which is why the break tests it first.
        run.wait = MakeCancelToken();
        body->PlayIdleEmoji(lifeTime, run.wait, nullptr);
    } else {
        // If no sound was started the id becomes empty, and the break then has nothing to stop.
        soundId = SoundController::instance()->Play(triggerName).value_or("");
        body->PlayEmoji(emojiType);
    }
    body->SetEmojiEffectActive(emojiType, true);
}

std::optional<HeartMember::BlockAwaitable> Emoji(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 HeartMember::RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    const auto emojiType = Util::EngineHelper::ParseEnum<EmojiType>(params.At("EMOJI_TYPE"));
    std::string triggerName = EmojiTriggerName(emojiType);
    KActor* actor = run->actor.get();
    // An actor without an animator passes null on to the length lookup.
    const engine::Animator* body = actor->animator ? actor->animator->GetMainAnimator() : nullptr;
    const float lifeTime = EmojiDomainFunction::GetEmojiLifeTime(body, triggerName);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);

    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->lifeTime = lifeTime;
    task->blocking = true;
    // The sound the emotion started, stopped when its state breaks.
    auto soundId = std::make_shared<std::string>();
    run->state = KActorStateExtends::AddState(actor, KActorState::EMOJI);
    // The break is the one path that stops the sound; at the normal end the sound is left to play
    // out.
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), soundId] {
        auto run = weak.lock();
        if (!run) return;
        Rest(run->actor.get());
        if (run->wait) run->wait->Cancel();
        run->StopTask();
        if (!soundId->empty()) SoundController::instance()->Stop(*soundId);
    };
    task->onStart = [run, emojiType, triggerName = std::move(triggerName), lifeTime, soundId] {
        // A length of zero means there is no animation to show, so neither effect nor sound is
        // started; the state is still removed at the task's end.
        if (lifeTime == 0.0f) return;
        // A failure while showing the emotion is logged and does not reach the caller. The state
        // is removed at once and the actor put to rest, since part of the emotion may already be
        // visible.
        try {
            Show(*run, emojiType, triggerName, lifeTime, *soundId);
        } catch (const std::exception& e) {
            engine::Log::Warning("The emotion {} could not be shown: {}", triggerName, e.what());
            if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
            Rest(run->actor.get());
        }
    };
    task->onEnd = [run] {
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
        Rest(run->actor.get());
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

EmojiDomainFunction::EmojiDomainFunction() : GetDomainFunction(Emoji) {}

float EmojiDomainFunction::GetEmojiLifeTime(const engine::Animator* mainAnimator,
                                            const std::string& triggerName) {
    const float length = Util::EngineHelper::GetAnimationClipsLength(mainAnimator, triggerName);
    // Only the idle emotion is limited: a clip longer than IDLE_SECONDS is cut to that, and a
    // shorter one keeps its own length. Other emotions run for their full clip.
    return triggerName == "idle" ? std::min(length, IDLE_SECONDS) : length;
}
