/*
 * Plays a recorded clip on an actor and holds the script for the clip's length. The block fetches
 * the clip, notes the actor's mouth, adds the talking state and hands a task to the run; starting
 * that task plays the clip and lowers the music. There are three ways out: the clip's end, a break
 * of the state and a stop of the whole run. The first two dismiss the stop guard before tidying
 * up, and all three ask for the music back through the same check.
 */
#include "blocks/behaviours/record_domain_function.h"

#include <memory>
#include <optional>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_run.h"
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

// The mouth the actor had before it spoke; nothing for an actor without a face.
void RestoreMouth(KActor* self, std::optional<FaceType::Mouth> mouth) {
    KActorFaceHandler* face = self ? self->faceHandler.get() : nullptr;
    if (!face || !mouth) return;
    // The animation task is stopped first; still running, it could change the mouth again after
    // the switch.
    face->StopMouthAnimationTask();
    face->SwitchMouth(*mouth);
}

std::optional<HeartMember::BlockAwaitable> Record(const VoiceClipSource& voiceClips,
                                                  const ParamMap& params,
                                                  const std::string& blockId,
                                                  const std::string& entityId,
                                                  HeartMember::RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    const std::string recordId = params.At("WAVE_ID");
    KActor* actor = run->actor.get();
    // Without its clip there is nothing to say and no length to wait: the block
    // passes, and the source has logged the missing clip.
    std::shared_ptr<engine::AudioClip> audioClip = voiceClips(recordId);
    if (!audioClip) return std::nullopt;

    // The clip sets both the task's life time and the expected one: a 4 s clip blocks the script
    // for 4 s.
    const float length = static_cast<float>(audioClip->length());
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    task->lifeTime = length;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, length);
    std::optional<FaceType::Mouth> mouth;  // none: the actor has no face
    // Read before the talking state is added and the clip starts, so that this is the mouth to go
    // back to and not one of the speech.
    if (KActorFaceHandler* face = actor->faceHandler.get()) mouth = face->currentMouth;

    run->state = KActorStateExtends::AddState(actor, KActorState::TALK);
    // A stop of the run resets the stage but drops this block without a word: the
    // guard silences the voice and lifts the music, which would otherwise stay low.
    std::shared_ptr<RuntimeStopGuard> stopGuard =
        RuntimeStopGuard::Start(runtimeManager.GetEventBus(), [recordId] {
            SoundController::instance()->Stop(recordId);
            RecordDomainFunction::SetBGMVolumeOnFinish();
        });
    run->state->onBreak = [weak = std::weak_ptr<BlockRun>(run), stopGuard, recordId, mouth] {
        auto run = weak.lock();
        if (!run) return;
        // Dismissed first, so that a later stop of the run does not repeat the silencing and the
        // music change for a block that is already over.
        stopGuard->Dismiss();
        RestoreMouth(run->actor.get(), mouth);
        SoundController::instance()->Stop(recordId);
        run->StopTask();
        RecordDomainFunction::SetBGMVolumeOnFinish();
    };
    task->onStart = [run, stopGuard, recordId, audioClip = std::move(audioClip), mouth] {
        KActor* self = run->actor.get();
        if (!self) return;
        if (self->animator) self->animator->PlayEmoji(EmojiType::TALK);
        // The callback holds the run, so the actor and its state can still be reached if the clip
        // ends after the task. The state is removed here because the task has no end handler.
        SoundController::instance()->PlayRecord(recordId, audioClip, [run, stopGuard, mouth] {
            stopGuard->Dismiss();
            RestoreMouth(run->actor.get(), mouth);
            if (KActor* self = run->actor.get()) {
                self->ResetAnimation(false);
                KActorStateExtends::RemoveState(self, run->state);
            }
            RecordDomainFunction::SetBGMVolumeOnFinish();
        });
        BGMController::instance()->SetVolume(AudioBase::RECORD_VOLUME);
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

// The closure keeps its own copy of the clip source, so the stored function does not refer back to
// this object.
RecordDomainFunction::RecordDomainFunction(VoiceClipSource voiceClips)
    : GetDomainFunction(
          [voiceClips = std::move(voiceClips)](const ParamMap& params, const std::string& blockId,
                                               const std::string& entityId,
                                               HeartMember::RuntimeManager& runtimeManager) {
              return Record(voiceClips, params, blockId, entityId, runtimeManager);
          }) {}

void RecordDomainFunction::SetBGMVolumeOnFinish() {
    // With two voices playing, the end of one leaves a count of 1 and the music stays low; only a
    // count of 0 raises it.
    if (SoundController::instance()->GetRecordCount() == 0)
        BGMController::instance()->SetVolumeToMax(true);
}
