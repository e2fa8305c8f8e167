#include "blocks/steps/block_run.h"

#include <gmock/gmock.h>

#include "blocks/behaviours/blocks_function_dict.h"
#include "runtime/heart.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor_state_extends.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A held block whose run is ended by a hook at a chosen moment.
class BlockRunTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        kid = Create("KBody", "kid", {0, 0, 0});
        Step();
    }
    // Runs one held block on the kid; `shape` sets its run and task up.
    void RunHeldBlock(std::function<void(const BlockRunPtr&, HeartMember::HeartTask&)> shape) {
        auto table = BlocksFunctionDict();
        table["hold"] = [this, shape](const ParamMap&, const std::string& blockId,
                                      const std::string& entityId,
                                      HeartMember::RuntimeManager& runtime)
            -> std::optional<HeartMember::BlockAwaitable> {
            run = BlockRun::OfActiveActor(entityId, runtime);
            auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
            task->blocking = true;
            run->state = KActorStateExtends::AddState(run->actor.get(), KActorState::GO_TO);
            shape(run, *task);
            run->AddTask(std::move(task));
            return std::nullopt;
        };
        HeartMember::Heart(context).RegisterFunction(std::move(table));
        StartRun({{"kid", {Program({Block("h", "hold")})}}});
    }
    KActor* kid = nullptr;
    BlockRunPtr run;
};

TEST_F(BlockRunTest, StopBeforeTheTaskIsAddedEndsItAtTheNextStep) {
    RunHeldBlock([](const BlockRunPtr& run, HeartMember::HeartTask&) { run->StopTask(); });
    Step();
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start h@kid", "2 stop h@kid"));
}

TEST_F(BlockRunTest, EndTakesTheStateOffAndEndsOnlyItsOwnTask) {
    RunHeldBlock([](const BlockRunPtr& run, HeartMember::HeartTask& task) {
        task.onStart = [weak = std::weak_ptr<BlockRun>(run)] {
            if (auto run = weak.lock()) run->End();
        };
    });
    Step(2);  // the task starts in the step after the block's
    EXPECT_FALSE(KActorStateExtends::HasState(kid, run->state));
    Step();
    EXPECT_THAT(Take(), ElementsAre("1 start h@kid", "3 stop h@kid"));
    run->StopTask();  // its task has gone: nothing else stops
    Step(3);
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace blocks_test
