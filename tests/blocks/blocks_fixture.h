#pragma once
// A headless stage with the creation screen's double, a fresh block runtime
// with the behaviours installed, and a journal of block starts and stops by
// step. A step is one frame of the stage, its sixtieth of a second on the
// wall clock too, then one tick of the runtime, whose errors are logged.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/testing/harness.h"
#include "model/editor/block_data.h"
#include "runtime/heart.h"
#include "runtime/runtime_context.h"
#include "stage/actor/k_actor.h"
#include "stage/testing/fake_game_controller.h"

namespace blocks_test {

using HeartStruct::BlockList;

BlockData Block(std::string id, std::string type, ParamMap params = {});
// An "onEnterScene" program of the blocks.
BlockList Program(BlockList blocks);

// Lines such as "1 start w1@kid expecting 2", "123 stop w1@kid", counted in
// steps from the start of the run.
class StepJournal : public std::enable_shared_from_this<StepJournal> {
  public:
    explicit StepJournal(const int& step) : step_(step) {}
    void ListenTo(HeartMember::EventBus& bus);
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

  private:
    void OnStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                 const HeartStruct::StepStartArgs& args);
    void OnStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                const HeartStruct::StepStopArgs& args);
    const int& step_;
    std::vector<std::string> lines_;
};

class BlocksFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    KActor* Create(const std::string& resName, const std::string& id, glm::vec3 position);
    // Loads the programs as a new scene's group, runs it and enters the scene.
    void StartRun(std::vector<HeartStruct::CompiledEntity> actors);
    // A debug run of one block, as a click in the editor starts it.
    void DebugSingle(const std::string& entityId, const BlockData& block);
    void Step(int count = 1);
    std::vector<std::string> Take() { return journal->Take(); }
    // Steps until the journal has lines; they are kept in `lines`, the step
    // returned (-1 when none came).
    int StepUntilLines(int maxSteps = 900);
    // Steps until a journal line ends with `ending`, returning that step (-1 when none did).
    int StepUntilLineEndingWith(const std::string& ending, int maxSteps = 900);

    engine::test::Harness h;
    // The open project's recorded voices, by id; "record" is installed over them.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> voiceClips;
    HeartMember::RuntimeContext context;
    HeartMember::RuntimeManager& manager = context.runtimeManager;
    std::unique_ptr<stage_testing::FakeGameController> controller;
    std::shared_ptr<StepJournal> journal;
    std::vector<std::string> lines;  // the journal lines the last StepUntilLines took
    int step = 0;
    int runs = 0;  // each run loads its programs as a group of its own
};

}  // namespace blocks_test
