#include "blocks/behaviours/emoji_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/steps/block_function_helper.h"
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

// What the emotion's callbacks share; the state's break callback holds it weakly.
struct EmojiRun {
    engine::Ref<KActor> actor;
    EmojiType emojiType = EmojiType::IDLE;
    std::string triggerName;
    float lifeTime = 0.0f;
    CancelTokenPtr cancelToken;
    std::string audioId;
    KActorStateInfoPtr state;

    // Back to rest, the effect object off.
    void Rest() const {
        KActor* self = actor.get();
        if (!self) return;
        self->ResetAnimation(false);
        if (self->animator) self->animator->SetCurrentEffectAnimatorInactive();
    }
    void Show() {
        KActorAnimator* body = actor ? actor->animator.get() : nullptr;
        if (!body) return;
        if (triggerName == "idle") {
            cancelToken = MakeCancelToken();
            body->PlayIdleEmoji(lifeTime, cancelToken, nullptr);
        } else {
            audioId = SoundController::instance()->Play(triggerName).value_or("");
            body->PlayEmoji(emojiType);
        }
        body->SetEmojiEffectActive(emojiType, true);
    }
};

std::optional<HeartMember::BlockAwaitable> Emoji(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 HeartMember::RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    auto run = std::make_shared<EmojiRun>();
    run->emojiType = Util::EngineHelper::ParseEnum<EmojiType>(params.At("EMOJI_TYPE"));
    run->triggerName = EmojiTriggerName(run->emojiType);
    KActor* actor = BlockFunctionHelper::FindKActor(entityId);
    run->actor = actor;
    const engine::Animator* body = actor->animator ? actor->animator->GetMainAnimator() : nullptr;
    run->lifeTime = EmojiDomainFunction::GetEmojiLifeTime(body, run->triggerName);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, run->lifeTime);

    auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
    task->lifeTime = run->lifeTime;
    task->blocking = true;
    run->state = KActorStateExtends::AddState(actor, KActorState::EMOJI);
    run->state->onBreak = [weak = std::weak_ptr<EmojiRun>(run), &runtimeManager,
                           taskId = task->id] {
        auto run = weak.lock();
        if (!run) return;
        run->Rest();
        if (run->cancelToken) run->cancelToken->Cancel();
        runtimeManager.StopTask(taskId);
        if (!run->audioId.empty()) SoundController::instance()->Stop(run->audioId);
    };
    task->onStart = [run] {
        if (run->lifeTime == 0.0f) return;
        try {
            run->Show();
        } catch (const std::exception& e) {
            engine::Log::Warning("The emotion {} could not be shown: {}", run->triggerName,
                                 e.what());
            if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
            run->Rest();
        }
    };
    task->onEnd = [run] {
        if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
        run->Rest();
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

EmojiDomainFunction::EmojiDomainFunction() : GetDomainFunction(Emoji) {}

float EmojiDomainFunction::GetEmojiLifeTime(const engine::Animator* mainAnimator,
                                            const std::string& triggerName) {
    const float length = Util::EngineHelper::GetAnimationClipsLength(mainAnimator, triggerName);
    return triggerName == "idle" ? std::min(length, IDLE_SECONDS) : length;
}
