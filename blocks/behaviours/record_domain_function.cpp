#include "blocks/behaviours/record_domain_function.h"

#include <memory>
#include <optional>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/runtime_stop_guard.h"
#include "engine/core/ref.h"
#include "framework/audio/bgm_controller.h"
#include "framework/audio/sound_controller.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

// What one spoken voice's callbacks share; the state's break callback holds it weakly.
struct RecordRun {
    engine::Ref<KActor> actor;
    std::string recordId;
    std::shared_ptr<engine::AudioClip> audioClip;
    std::optional<FaceType::Mouth> currentMouth;  // none: the actor has no face
    KActorStateInfoPtr state;
    // A stop of the run resets the stage but drops this block without a word: the
    // guard silences the voice and lifts the music, which would otherwise stay low.
    std::shared_ptr<RuntimeStopGuard> stopGuard;

    void RestoreMouth() const {
        KActor* self = actor.get();
        KActorFaceHandler* face = self ? self->faceHandler.get() : nullptr;
        if (!face || !currentMouth) return;
        face->StopMouthAnimationTask();
        face->SwitchMouth(*currentMouth);
    }
    void OnPlaybackEnd() const {
        stopGuard->Dismiss();
        RestoreMouth();
        if (KActor* self = actor.get()) {
            self->ResetAnimation(false);
            KActorStateExtends::RemoveState(self, state);
        }
        RecordDomainFunction::SetBGMVolumeOnFinish();
    }
};

std::optional<HeartMember::BlockAwaitable> Record(const VoiceClipSource& voiceClips,
                                                  const ParamMap& params,
                                                  const std::string& blockId,
                                                  const std::string& entityId,
                                                  HeartMember::RuntimeManager& runtimeManager) {
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    auto run = std::make_shared<RecordRun>();
    run->recordId = params.At("WAVE_ID");
    KActor* actor = BlockFunctionHelper::FindKActor(entityId);
    run->actor = actor;
    // Without its clip there is nothing to say and no length to wait: the block
    // passes, and the source has logged the missing clip.
    run->audioClip = voiceClips(run->recordId);
    if (!run->audioClip) return std::nullopt;

    const float length = static_cast<float>(run->audioClip->length());
    auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
    task->blocking = true;
    task->lifeTime = length;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, length);
    if (KActorFaceHandler* face = actor->faceHandler.get()) run->currentMouth = face->currentMouth;

    run->state = KActorStateExtends::AddState(actor, KActorState::TALK);
    run->stopGuard =
        RuntimeStopGuard::Start(runtimeManager.GetEventBus(), [recordId = run->recordId] {
            SoundController::instance()->Stop(recordId);
            RecordDomainFunction::SetBGMVolumeOnFinish();
        });
    run->state->onBreak = [weak = std::weak_ptr<RecordRun>(run), &runtimeManager,
                           taskId = task->id] {
        auto run = weak.lock();
        if (!run) return;
        run->stopGuard->Dismiss();
        run->RestoreMouth();
        SoundController::instance()->Stop(run->recordId);
        runtimeManager.StopTask(taskId);
        RecordDomainFunction::SetBGMVolumeOnFinish();
    };
    task->onStart = [run] {
        KActor* self = run->actor.get();
        if (!self) return;
        if (self->animator) self->animator->PlayEmoji(EmojiType::TALK);
        SoundController::instance()->PlayRecord(run->recordId, run->audioClip,
                                                [run] { run->OnPlaybackEnd(); });
        BGMController::instance()->SetVolume(AudioBase::RECORD_VOLUME);
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

RecordDomainFunction::RecordDomainFunction(VoiceClipSource voiceClips)
    : GetDomainFunction(
          [voiceClips = std::move(voiceClips)](const ParamMap& params, const std::string& blockId,
                                               const std::string& entityId,
                                               HeartMember::RuntimeManager& runtimeManager) {
              return Record(voiceClips, params, blockId, entityId, runtimeManager);
          }) {}

void RecordDomainFunction::SetBGMVolumeOnFinish() {
    if (SoundController::instance()->GetRecordCount() == 0)
        BGMController::instance()->SetVolumeToMax(true);
}
