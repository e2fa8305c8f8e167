/*
 * Resizes an actor over one second through a tween that the actor itself holds. The block clamps
 * the wanted factor, adds the scaling state and queues a task; when that starts, it ends the
 * scaling task the actor still names, puts its own id in that place and starts the tween. Each
 * step stores the new size as the origin scale and then has the controller apply it. The tween's
 * completion, not the task's end, removes the state.
 */
#include "blocks/behaviours/scale_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/block_run.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_controller.h"

namespace {

float ScaleValue(const ParamMap& params) {
    const float value = BlockParams::ParseDecimal(params.At("SCALE_VALUE"));
    // A factor of 2.0 becomes 1.5 and 0.5 becomes 0.75, each with a warning; 1.2 passes unchanged
    // and silently.
    const float clamped =
        std::clamp(value, ScaleDomainFunction::MIN_SCALE, ScaleDomainFunction::MAX_SCALE);
    if (clamped != value)
        engine::Log::Warning("Scale factor {} is outside {} to {}; {} is used", value,
                             ScaleDomainFunction::MIN_SCALE, ScaleDomainFunction::MAX_SCALE,
                             clamped);
    return clamped;
}

std::optional<HeartMember::BlockAwaitable> Scale(const ParamMap& params, const std::string& blockId,
                                                 const std::string& entityId,
                                                 HeartMember::RuntimeManager& runtimeManager) {
    BlockRunPtr run = BlockRun::OfActiveActor(entityId, runtimeManager);
    if (!run) return std::nullopt;
    // Read before the task and the state exist, so that a value that cannot be parsed leaves the
    // actor's present state alone.
    const float scaleValue = ScaleValue(params);
    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    task->blocking = true;
    task->lifeTime = ScaleDomainFunction::SECONDS;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, ScaleDomainFunction::SECONDS);
    run->state = KActorStateExtends::AddState(run->actor.get(), KActorState::SCALE);
    // The actor itself, not only the run: a break stops the actor's scaling
    // even after a stop dropped the run.
    run->state->onBreak = [actor = run->actor, weak = std::weak_ptr<BlockRun>(run)] {
        // The tween is killed through the actor, while the task can be stopped only if the run
        // still exists.
        if (KActor* self = actor.get()) ScaleDomainFunction::BreakScaleTween(self);
        if (auto run = weak.lock()) run->StopTask();
    };
    // The actor names the block that last scaled it by task id: the id of
    // another run's task, which this one ends.
    task->onStart = [run, &runtimeManager, taskId = task->id(), scaleValue] {
        KActor* self = run->actor.get();
        if (!self) return;
        // The earlier task is stopped before the new id is stored; the other way round, this block
        // would stop its own task.
        if (!self->GetCurrentBlockTaskID().empty()) {
            self->KillScaleTweener();
            runtimeManager.StopTask(self->GetCurrentBlockTaskID());
        }
        self->SetCurrentBlockTaskID(taskId);
        ScaleDomainFunction::BreakScaleTween(self);
        // The tween ends the state even after the task's life time has run out.
        ScaleDomainFunction::AnimateScale(self, scaleValue, ScaleDomainFunction::SECONDS, [run] {
            if (KActor* self = run->actor.get()) KActorStateExtends::RemoveState(self, run->state);
        });
    };
    run->AddTask(std::move(task));
    return std::nullopt;
}

}  // namespace

const HeartMember::DomainFunction ScaleDomainFunction::GetDomainFunction = Scale;

void ScaleDomainFunction::AnimateScale(KActor* kActor, float endValue, float duration,
                                       std::function<void()> callBack) {
    // The getter and setter share this number, so it must outlive the call. Only x is read and
    // each step writes one value to all three axes, so the scale is treated as uniform.
    auto value = std::make_shared<float>(kActor->transform().localScale().x);
    engine::Ref<KActor> owner = kActor;
    engine::Tween tween =
        engine::Tweens::Float([value] { return *value; },
                              [value, owner](float v) {
                                  *value = v;
                                  KActor* self = owner.get();
                                  // The tween may outlive the actor; its steps then do nothing.
                                  if (!self) return;
                                  if (KActorRaycasterHandler* touch = self->GetRaycasterHandler())
                                      touch->SetOriginScale(glm::vec3(v));
                                  KActorController& controller = KActorController::Instance();
                                  // The origin scale is stored even for an actor hanging in a grab
                                  // point; only applying it to the stack is left out.
                                  if (!controller.BeingGrabInParent(self))
                                      controller.SetPerformScale(self);
                              },
                              endValue, duration);
    tween.OnComplete([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
    // Handing the tween to the actor is what lets a break or a later scale block kill it.
    kActor->SetScaleTweener(std::move(tween));
}

void ScaleDomainFunction::BreakScaleTween(KActor* kActor) { kActor->KillScaleTweener(); }
