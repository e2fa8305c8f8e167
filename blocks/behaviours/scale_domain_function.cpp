#include "blocks/behaviours/scale_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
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
    const float value = BlockParams::ParseFloat(params.At("SCALE_VALUE"));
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
    if (!BlockFunctionHelper::IsActorActive(entityId)) return std::nullopt;
    const float scaleValue = ScaleValue(params);
    KActor* actor = BlockFunctionHelper::FindKActor(entityId);
    auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
    task->blocking = true;
    task->lifeTime = ScaleDomainFunction::SECONDS;
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, ScaleDomainFunction::SECONDS);
    engine::Ref<KActor> owner = actor;
    KActorStateInfoPtr state = KActorStateExtends::AddState(actor, KActorState::SCALE);
    state->onBreak = [owner, &runtimeManager, taskId = task->id] {
        if (KActor* self = owner.get()) ScaleDomainFunction::BreakScaleTween(self);
        runtimeManager.StopTask(taskId);
    };
    // The state is held weakly here: the actor's list holds it while it runs.
    task->onStart = [owner, &runtimeManager, taskId = task->id, scaleValue,
                     weakState = std::weak_ptr<KActorStateInfo>(state)] {
        KActor* self = owner.get();
        if (!self) return;
        if (!self->GetCurrentBlockTaskID().empty()) {
            self->KillScaleTweener();
            runtimeManager.StopTask(self->GetCurrentBlockTaskID());
        }
        self->SetCurrentBlockTaskID(taskId);
        ScaleDomainFunction::BreakScaleTween(self);
        ScaleDomainFunction::AnimateScale(self, scaleValue, ScaleDomainFunction::SECONDS,
                                          [owner, weakState] {
                                              KActorStateInfoPtr state = weakState.lock();
                                              if (KActor* self = owner.get(); self && state)
                                                  KActorStateExtends::RemoveState(self, state);
                                          });
    };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}

}  // namespace

const HeartMember::DomainFunction ScaleDomainFunction::GetDomainFunction = Scale;

void ScaleDomainFunction::AnimateScale(KActor* kActor, float endValue, float duration,
                                       std::function<void()> callBack) {
    auto value = std::make_shared<float>(kActor->transform().localScale().x);
    engine::Ref<KActor> owner = kActor;
    engine::Tween tween =
        engine::Tweens::Float([value] { return *value; },
                              [value, owner](float v) {
                                  *value = v;
                                  KActor* self = owner.get();
                                  if (!self) return;
                                  if (KActorRaycasterHandler* touch = self->GetRaycasterHandler())
                                      touch->SetOriginScale(glm::vec3(v));
                                  KActorController& controller = KActorController::Instance();
                                  if (!controller.BeingGrabInParent(self))
                                      controller.SetPerformScale(self);
                              },
                              endValue, duration);
    tween.OnComplete([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
    kActor->SetScaleTweener(std::move(tween));
}

void ScaleDomainFunction::BreakScaleTween(KActor* kActor) { kActor->KillScaleTweener(); }
