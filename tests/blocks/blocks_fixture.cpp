/*
 * Drives block programs on the stage frame by frame and turns the runtime's start and stop events
 * into text lines. SetUp must come first: it builds the controller, installs the behaviours and
 * hooks the journal to the context's bus. StartRun or DebugSingle then zeroes `step` and hands
 * blocks to the manager, and Step moves the stage and the manager on. The journal reads the same
 * `step` by reference, so a line carries the number of the step in which its event came.
 */
#include "tests/blocks/blocks_fixture.h"

#include <fmt/format.h>

#include "blocks/behaviours/blocks_function_dict.h"
#include "engine/core/log.h"
#include "runtime/event_bus.h"
#include "stage/testing/stage_setup.h"

namespace blocks_test {

BlockData Block(std::string id, std::string type, ParamMap params) {
    BlockData block;
    block.id = std::move(id);
    block.type = std::move(type);
    block.blockParams = std::move(params);
    block.childBlocks = BlockList{};
    return block;
}

BlockList Program(BlockList blocks) {
    // Counts over the whole process, so ids differ between programs, but the number a program gets
    // depends on how many were built before it.
    static int programs = 0;
    BlockData head;
    head.id = "event-" + std::to_string(++programs);
    head.kind = BlockKind::EVENT;
    head.type = "onEnterScene";
    blocks.insert(blocks.begin(), head);
    return blocks;
}

void StepJournal::ListenTo(HeartMember::EventBus& bus) {
    // A shared_ptr must own the journal already; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    auto self = shared_from_this();
    bus.stepStart.AddListener({self, &StepJournal::OnStart});
    bus.stepStop.AddListener({self, &StepJournal::OnStop});
}

void StepJournal::OnStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                          const HeartStruct::StepStartArgs& args) {
    std::string line = std::to_string(step_) + " start " + args.currBlock.id + "@" + args.entityId;
    if (args.expectedLifeTime != 0) line += fmt::format(" expecting {}", args.expectedLifeTime);
    lines_.push_back(line);
}

void StepJournal::OnStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                         const HeartStruct::StepStopArgs& args) {
    lines_.push_back(std::to_string(step_) + " stop " + args.currBlock.id + "@" + args.entityId);
}

void BlocksFixture::SetUp() {
    h.engine().scenes().Register("IDE", [](engine::Scene&) {});
    h.LoadScene("IDE");
    controller = std::make_unique<stage_testing::FakeGameController>(stage_testing::SetUpStage());
    HeartMember::Heart heart(context);
    InstallBlockBehaviours(heart, [this](const std::string& id) {
        // Looked up at each call, so clips a test puts in the map after SetUp are found too.
        auto found = voiceClips.find(id);
        return found != voiceClips.end() ? found->second : NoVoiceClips(id);
    });
    journal = std::make_shared<StepJournal>(step);
    journal->ListenTo(context.eventBus);
}

void BlocksFixture::TearDown() {
    manager.Stop();
    controller.reset();
}

KActor* BlocksFixture::Create(const std::string& resName, const std::string& id,
                              glm::vec3 position) {
    KActor* actor = controller->CreateActor(resName, id, "", position, glm::vec3(1.0f),
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    actor->RecordEditingData();
    return actor;
}

void BlocksFixture::StartRun(std::vector<HeartStruct::CompiledEntity> actors) {
    std::vector<std::string> ids;
    // The ids are copied now because `actors` is moved into the manager before the actions go out.
    for (const auto& actor : actors) ids.push_back(actor.entityId);
    step = 0;
    controller->SetProjectStatus(ProjectStatus::RUNNING);
    const std::string group = "scene" + std::to_string(++runs);
    manager.Load(std::move(actors), group);
    manager.SetRunningGroup(group);
    manager.Run();
    for (const auto& id : ids) manager.SendAction(HeartStruct::HeartAction(id, "onEnterScene"));
}

void BlocksFixture::DebugSingle(const std::string& entityId, const BlockData& block) {
    step = 0;
    controller->SetProjectStatus(ProjectStatus::DEBUGGING);
    controller->debugMode = DebugMode::SINGLE;
    manager.Debug(entityId, {block});
}

void BlocksFixture::Step(int count) {
    for (int i = 0; i < count; ++i) {
        // Raised before the frame and the tick, so the first step of a run is journaled as 1.
        ++step;
        h.AdvanceWallClock(1.0 / 60.0);
        h.Frame();
        // An error leaves the tick; the engine's hook that drives the runtime logs it.
        try {
            manager.Update();
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

// Returns the run's step number, not the steps taken here: called at step 10 with lines coming on
// the third try, it gives 13.
int BlocksFixture::StepUntilLines(int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        Step();
        lines = Take();
        if (!lines.empty()) return step;
    }
    return -1;
}

// Lines taken on the way are dropped, those after a match in the same step included, and `lines`
// stays as it was.
int BlocksFixture::StepUntilLineEndingWith(const std::string& ending, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        Step();
        for (const std::string& line : Take())
            if (line.ends_with(ending)) return step;
    }
    return -1;
}

}  // namespace blocks_test
