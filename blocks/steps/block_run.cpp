#include "blocks/steps/block_run.h"

#include "blocks/steps/block_function_helper.h"
#include "runtime/event_bus.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

// Cancels a failure reaction when the runtime stops, so that a reaction left
// from a stopped run does not reset the actor's animation in the next one.
// Lives as long as the reaction's wait; the bus holds it weakly.
class CancelOnStop : public std::enable_shared_from_this<CancelOnStop> {
  public:
    explicit CancelOnStop(const CancelTokenPtr& token) : token_(token) {}
    void OnStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&) {
        if (CancelTokenPtr token = token_.lock()) token->Cancel();
    }

  private:
    std::weak_ptr<CancelToken> token_;
};

}  // namespace

BlockRun::BlockRun(KActor* actor, HeartMember::RuntimeManager& runtime)
    : actor(actor), runtime(runtime) {}

std::shared_ptr<BlockRun> BlockRun::OfActiveActor(const std::string& entityId,
                                                  HeartMember::RuntimeManager& runtime) {
    KActor* actor = BlockFunctionHelper::FindActiveKActor(entityId);
    return actor ? std::make_shared<BlockRun>(actor, runtime) : nullptr;
}

std::shared_ptr<BlockRun> BlockRun::Of(const std::string& entityId,
                                       HeartMember::RuntimeManager& runtime) {
    return std::make_shared<BlockRun>(BlockFunctionHelper::FindKActor(entityId), runtime);
}

void BlockRun::AddTask(std::shared_ptr<HeartMember::HeartTask> task) {
    task_ = runtime.AddHeartTask(std::move(task));
    if (stopped_) task_.stop();
}

void BlockRun::StopTask() {
    stopped_ = true;
    task_.stop();
}

void BlockRun::End() {
    if (KActor* self = actor.get()) KActorStateExtends::RemoveState(self, state);
    StopTask();
}

void BlockRun::Fail() {
    failure = MakeCancelToken();
    failing = true;
    auto cancelOnStop = std::make_shared<CancelOnStop>(failure);
    runtime.GetEventBus().stop.AddListener({cancelOnStop, &CancelOnStop::OnStop});
    // Held strongly: the reaction ends the run even after its task has gone.
    BlockFunctionHelper::PlayInvalidParamAnim(
        actor.get(), failure, [run = std::shared_ptr<BlockRun>(shared_from_this()), cancelOnStop] {
            run->StopTask();
            if (KActor* self = run->actor.get()) {
                KActorStateExtends::RemoveState(self, run->state);
                self->ResetAnimation(false);
            }
        });
}
